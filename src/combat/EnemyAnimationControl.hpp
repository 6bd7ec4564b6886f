#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
}

namespace game {

// Starts the enemy's animator WaitTimeBefeforeStart seconds after the enemy is shown or
// reset, and holds it still while the run is paused or in time freeze.
class EnemyAnimationControl : public host::Behaviour {
public:
    float WaitTimeBefeforeStart = 0;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Restarts the wait and replays the animator's current state from its start.
    void Reset();
    int resets() const { return resets_; }

private:
    host::Animator* animator_ = nullptr;
    float waitTimer_ = 0;
    bool paused_ = false;
    float speed_ = 1;
    int resets_ = 0;
};

}  // namespace game
