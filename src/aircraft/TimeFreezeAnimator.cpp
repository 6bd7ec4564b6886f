/*
 * Polls the freeze flag every frame and passes it to one animator.
 */
#include "aircraft/TimeFreezeAnimator.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "run/RunFlags.hpp"

namespace game {

HOST_REGISTER_COMPONENT(TimeFreezeAnimator);

void TimeFreezeAnimator::Bind(host::Fields& f) { f("slowedAnimator", slowedAnimator); }

void TimeFreezeAnimator::Update() {
    const bool boomTime = BoomTime();
    // effectOn holds the state last applied, so the parameter is written only on a change.
    if (boomTime == effectOn) return;
    effectOn = boomTime;
    if (slowedAnimator) slowedAnimator->SetFloat("slowdown", effectOn ? kSlowed : 1.0f);
}

}  // namespace game
