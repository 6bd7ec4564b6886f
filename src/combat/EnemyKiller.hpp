#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Contact damage to the plane: at most one hit per 2 s of unpaused time. The run controller
// pauses it with the heavy objects.
class EnemyKiller : public host::Behaviour {
public:
    static constexpr float kHitInterval = 2.0f;

    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // A contact with the plane began: hits it unless a hit is still pending.
    void TouchPlayer();
    void OnTriggerEnter(host::Collider& other) override;
    bool hitPending() const { return hit_; }

    void Update() override;

private:
    bool paused_ = false;
    bool hit_ = false;
    float hitTimer_ = 0;
};

}  // namespace game
