#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// An enemy of a wave. Minimal for now: the wave resets it at every try; health, hits and death come with the enemies.
class EnemyBase : public host::Behaviour {
public:
    // Back to the state of a fresh try (for now it only counts the resets).
    void Reset();
    int resets() const { return resets_; }

private:
    int resets_ = 0;
};

}  // namespace game
