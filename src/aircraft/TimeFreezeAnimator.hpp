#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
}

namespace game {

// Slows an animator to a tenth of its speed (its "slowdown" parameter) while the run
// controller's BoomTime is set.
class TimeFreezeAnimator : public host::Behaviour {
public:
    static constexpr float kSlowed = 0.1f;

    bool effectOn = false;
    host::Animator* slowedAnimator = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;
};

}  // namespace game
