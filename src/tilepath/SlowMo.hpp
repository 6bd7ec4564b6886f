#pragma once
#include "tilepath/PathPickup.hpp"

namespace game {

// Slows the rolling block's roll by SpeedingValue (never below its speed at the run's start).
class SlowMo : public PathPickup {
public:
    host::Animator* pickupAnimator = nullptr;
    float SpeedingValue = 0.5f;

    void Bind(host::Fields& f) override;

protected:
    float HideDelay() const override { return 0.4f; }
    void Activate(Player* player) override;
};

}  // namespace game
