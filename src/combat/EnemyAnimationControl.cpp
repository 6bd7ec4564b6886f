/*
 * Controls an animator through two separate switches: its enabled state for the starting delay and
 * its Speed for pauses. The delay counts down only on frames that are not held, so a pause
 * lengthens it. Without an animator on the object, Update does nothing.
 */
#include "combat/EnemyAnimationControl.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "run/RunFlags.hpp"

namespace game {

void EnemyAnimationControl::Bind(host::Fields& f) { f("WaitTimeBefeforeStart", WaitTimeBefeforeStart); }

void EnemyAnimationControl::Awake() {
    animator_ = GetComponent<host::Animator>();
    if (animator_) animator_->SetEnabled(WaitTimeBefeforeStart <= 0);
}

void EnemyAnimationControl::OnEnable() { waitTimer_ = WaitTimeBefeforeStart; }

void EnemyAnimationControl::Update() {
    if (!animator_) return;
    if (RunPaused() || BoomTime()) {
        if (!paused_) {
            // The speed is saved on the first held frame only; saving it again would store the 0
            // just written, and the animator would never move again.
            speed_ = animator_->Speed;
            animator_->Speed = 0;
            paused_ = true;
        }
        return;
    }
    if (paused_) {
        animator_->Speed = speed_;
        paused_ = false;
    }
    if (waitTimer_ > 0) {
        waitTimer_ -= time().deltaTime();
        if (waitTimer_ <= 0) animator_->SetEnabled(true);
    }
}

void EnemyAnimationControl::Reset() {
    ++resets_;
    if (!animator_) return;
    animator_->SetEnabled(WaitTimeBefeforeStart <= 0);
    waitTimer_ = WaitTimeBefeforeStart;
    animator_->Replay(0);
}

HOST_REGISTER_COMPONENT(EnemyAnimationControl);

}  // namespace game
