#include "aircraft/TimeFreezeEffect.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "run/UIController.hpp"

namespace game {

HOST_REGISTER_COMPONENT(TimeFreezeEffect);

void TimeFreezeEffect::Bind(host::Fields& f) { f("effectAnimator", effectAnimator); }

void TimeFreezeEffect::Update() {
    const bool boomTime = UIController::Instance && UIController::Instance->BoomTime();
    if (boomTime == effectOn) return;
    effectOn = boomTime;
    if (effectAnimator) effectAnimator->Play(effectOn ? "timeFreezeOn" : "timeFreezeOff");
}

}  // namespace game
