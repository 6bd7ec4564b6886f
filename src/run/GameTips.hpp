#pragma once
#include <string>
#include <vector>

namespace game {

// The gameplay tips the loading effect shows, in English (other languages show none).
// The loading screen uses them when its scene data lists no tips of its own.
class GameTips {
public:
    static const std::vector<std::string>& English();
};

}  // namespace game
