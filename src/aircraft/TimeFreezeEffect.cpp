/*
 * Follows the freeze flag in two independent ways: a tint blended every frame and an animator
 * state played once per change.
 */
#include "aircraft/TimeFreezeEffect.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/RenderSettings.hpp"
#include "run/RunFlags.hpp"

#include <algorithm>

namespace game {

HOST_REGISTER_COMPONENT(TimeFreezeEffect);

void TimeFreezeEffect::Bind(host::Fields& f) { f("effectAnimator", effectAnimator); }

void TimeFreezeEffect::Update() {
    const bool boomTime = BoomTime();
    const float step = time().unscaledDeltaTime() / kTintTime;
    const float wanted = boomTime ? 1.0f : 0.0f;
    if (tint_ != wanted) {
        // The clamp lands exactly on 0 or 1, which lets the comparison above end the blend. A 0.05
        // s frame moves it by 0.2.
        tint_ = boomTime ? std::min(1.0f, tint_ + step) : std::max(0.0f, tint_ - step);
        ApplyTint();
    }
    if (boomTime == effectOn) return;
    effectOn = boomTime;
    if (effectAnimator) effectAnimator->Play(effectOn ? "timeFreezeOn" : "timeFreezeOff");
}

void TimeFreezeEffect::OnDisable() {
    // The tint is an engine-wide setting and would otherwise outlast this component.
    tint_ = 0;
    ApplyTint();
}

void TimeFreezeEffect::ApplyTint() {
    engine().Get<host::RenderSettings>().worldTint = host::math::Lerp(host::Color::white(), kFreezeTint, tint_);
}

}  // namespace game
