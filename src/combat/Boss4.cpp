/*
 * Counts down to a healing phase, which regenDone holds open from frame to frame until the boss's
 * health passes the limit and the timer is set again.
 */
#include "combat/Boss4.hpp"

#include "combat/EnemyBase.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "run/RunFlags.hpp"

namespace game {

void Boss4::Bind(host::Fields& f) {
    f("timeToRegen", timeToRegen);
    f("boss", boss);
    f("animator", animator);
}

void Boss4::OnEnable() {
    timeToRegen = kFirstRegen;
    regenDone = false;
}

void Boss4::Update() {
    if (RunPaused() || BoomTime()) return;
    timeToRegen -= time().deltaTime();
    if (timeToRegen < 0)
        regenDone = true;
    else if (!regenDone)
        return;
    if (!boss || boss->Destroyed) return;
    if (boss->Health <= kRegenBelow) {
        if (animator) animator->Play(kRegenState);
        // A negative hit heals: from 75 this gives 76, and the next frame ends the phase.
        boss->Hit(-1);
    } else {
        regenDone = false;
        timeToRegen = kRegenInterval;
    }
}

HOST_REGISTER_COMPONENT(Boss4);

}  // namespace game
