#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The animation of an enemy. Minimal for now: a wave resets the shown ones when it starts.
class EnemyAnimationControl : public host::Behaviour {
public:
    // Restarts the enemy's animation (for now it only counts the resets).
    void Reset();
    int resets() const { return resets_; }

private:
    int resets_ = 0;
};

}  // namespace game
