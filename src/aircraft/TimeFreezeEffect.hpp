#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace host {
class Animator;
}

namespace game {

// Plays the time-freeze visual effect while the run controller's BoomTime is set: the
// animator's "timeFreezeOn" state when it starts, "timeFreezeOff" when it ends, and the
// world tinted blue, blending in and out over kTintTime of real time.
class TimeFreezeEffect : public host::Behaviour {
public:
    static constexpr float kTintTime = 0.25f;
    static constexpr host::Color kFreezeTint{0.55f, 0.72f, 1.0f, 1};

    bool effectOn = false;
    host::Animator* effectAnimator = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;
    void OnDisable() override;  // the world loses the tint

    // How far the world is tinted: 0 not at all, 1 fully.
    float tint() const { return tint_; }

private:
    void ApplyTint();
    float tint_ = 0;
};

}  // namespace game
