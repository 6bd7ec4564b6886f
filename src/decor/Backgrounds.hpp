#pragma once
#include "host/core/Engine.hpp"

#include <vector>

namespace game {

class BackgroundMove;

// The endless backgrounds of the loaded scenes, shown or hidden (one per colour theme), kept
// as they wake and go, so setting their speed at a level's start needs no search through
// every object of the scene (which holds the built levels' waves).
class Backgrounds : public host::EngineModule {
public:
    explicit Backgrounds(host::Engine&) {}

    void Add(BackgroundMove& background);
    void Remove(BackgroundMove& background);
    const std::vector<BackgroundMove*>& all() const { return all_; }

private:
    std::vector<BackgroundMove*> all_;
};

}  // namespace game
