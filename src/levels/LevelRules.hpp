#pragma once
#include "host/platform/Json.hpp"

#include <string>
#include <vector>

namespace game {

// The campaign's rules for a level file, beyond what the loader checks: no two consecutive
// waves alike, nothing placed beyond the goal line of the last wave (a boss level has none:
// it ends with its boss), and a boss every sixth level, named with its boss number first
// ("2 TWIN SHIELD"), with no boss level between. Each problem is one line naming the file.
class LevelRules {
public:
    static constexpr int kBossEvery = 6;

    // `level` is the level's number in the list, `file` its name for the messages.
    static void Check(const host::Json::Value& level, int number, const std::string& file,
                      std::vector<std::string>& problems);
};

}  // namespace game
