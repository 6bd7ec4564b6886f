#include "aircraft/TimeFreezeEffect.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "run/RunFlags.hpp"

namespace game {

HOST_REGISTER_COMPONENT(TimeFreezeEffect);

void TimeFreezeEffect::Bind(host::Fields& f) { f("effectAnimator", effectAnimator); }

void TimeFreezeEffect::Update() {
    const bool boomTime = BoomTime();
    if (boomTime == effectOn) return;
    effectOn = boomTime;
    if (effectAnimator) effectAnimator->Play(effectOn ? "timeFreezeOn" : "timeFreezeOff");
}

}  // namespace game
