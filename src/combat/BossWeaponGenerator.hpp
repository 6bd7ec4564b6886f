#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The weapon boxes a boss level drops; the wave controller resets it at a boss level's start.
class BossWeaponGenerator : public host::Behaviour {
public:
    // Back to the state of a fresh try; counts the resets.
    void Reset();
    int resets() const { return resets_; }

private:
    int resets_ = 0;
};

}  // namespace game
