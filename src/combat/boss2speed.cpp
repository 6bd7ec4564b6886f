/*
 * Waits for the shields to fall, then raises the pursuit speed and heals the boss a little each
 * frame until speedSet ends the work. Awake records the designed speed and place, and OnEnable
 * writes them back and clears speedSet, so Awake's capture has to come first.
 */
#include "combat/boss2speed.hpp"

#include "aircraft/FollowPlayer.hpp"
#include "combat/EnemyBase.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "run/RunFlags.hpp"

namespace game {

void boss2speed::Bind(host::Fields& f) {
    f("followscript", followscript);
    f("boss", boss);
    f("shields", shields);
    f("bossAnimator", bossAnimator);
}

void boss2speed::Awake() {
    if (!followscript) return;
    designedSpeed_ = followscript->ObjectSpeed;
    designedPlace_ = followscript->transform().localPosition();
}

void boss2speed::OnEnable() {
    speedSet = false;
    if (!followscript) return;
    followscript->ObjectSpeed = designedSpeed_;
    followscript->transform().SetLocalPosition(designedPlace_);
}

void boss2speed::Update() {
    if (speedSet || RunPaused() || BoomTime()) return;
    for (const host::GameObject* shield : shields)
        if (shield && shield->activeInHierarchy()) return;
    // The test comes before the addition, so the speed ends just over the limit: with a step of
    // 0.02, 1.99 becomes 2.01 and then stays.
    if (followscript && followscript->ObjectSpeed <= kTopSpeed) followscript->ObjectSpeed += time().fixedDeltaTime();
    if (boss && !boss->Destroyed && boss->Health <= kRegenBelow) {
        if (bossAnimator) bossAnimator->Play(kRegenState);
        boss->Hit(-1);
        // Returning here leaves speedSet false, so the speed goes on climbing while the boss
        // heals. Healing alone decides when the work ends; a missing or destroyed boss ends it
        // after one speed step.
        return;
    }
    speedSet = true;
}

HOST_REGISTER_COMPONENT(boss2speed);

}  // namespace game
