/*
 * Starts a set of animators one after another when the player enters the trigger, plays a sound
 * and, after a delay, shakes the camera that follows the player. Once entered, activated_ blocks
 * further entries and lets FixedUpdate count down to the shake, until Reset arms the trigger
 * again. The animators come from the bound list or, when tile names are given, from Connect, which
 * finds them under the level root and so has to run before the player arrives.
 */
#include "tilepath/AnimationTrigger.hpp"

#include "host/core/Log.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"
#include "tilepath/PathCamera.hpp"
#include "tilepath/Player.hpp"

namespace game {

void AnimationTrigger::Bind(host::Fields& f) {
    f("AnimationToPlay", AnimationToPlay);
    f("StoppedAnimation", StoppedAnimation);
    f("animatorObj", animatorObj);
    f("connectedAnimations", connectedAnimations);
    f("WaitTimeBetween", WaitTimeBetween);
    f("ShakeCameraAfterActivation", ShakeCameraAfterActivation);
    f("ShakeCameraLength", ShakeCameraLength);
    f("ShakeCameraForce", ShakeCameraForce);
    f("objAudio", objAudio);
    f("gizmoColor", gizmoColor);
}

void AnimationTrigger::Start() {
    // ShakeCameraAfterActivation is itself the running countdown, so its configured value is saved
    // here for Reset to put back.
    shakeCameraTime_ = ShakeCameraAfterActivation;
    coll_ = GetComponent<host::Collider>();
}

void AnimationTrigger::OnTriggerEnter(host::Collider& other) {
    if (activated_ || !other.gameObject().CompareTag("Player")) return;
    // Remembered now because the shake starts later, in FixedUpdate, where the player's collider
    // is no longer at hand.
    if (const Player* player = other.gameObject().GetComponentInParent<Player>(true)) camera_ = player->CameraFollow;
    PlayActiveAnimation();
    ActivateTrigger();
}

void AnimationTrigger::PlayActiveAnimation() {
    // The delay grows with the position: with WaitTimeBetween at 0.5, three animators start at 0,
    // 0.5 and 1.0 seconds. An empty slot starts nothing but still takes up its turn.
    for (std::size_t i = 0; i < animatorObj.size(); ++i)
        if (animatorObj[i]) StartSequence(PlayAfter(animatorObj[i], static_cast<float>(i) * WaitTimeBetween));
}

host::Sequence AnimationTrigger::PlayAfter(host::Ref<host::Animator> animator, float seconds) {
    co_await host::WaitSeconds(time(), seconds);
    // The animator may have gone during the wait, so the Ref is asked again only now.
    if (host::Animator* a = animator.get()) {
        a->SetEnabled(true);
        a->Play(AnimationToPlay, -1, 0);
    }
}

void AnimationTrigger::ActivateTrigger() {
    if (objAudio) objAudio->Play();
    if (coll_) coll_->SetEnabled(false);
    activated_ = true;
}

void AnimationTrigger::FixedUpdate() {
    // A delay configured as zero or less means no shake at all, and the same test keeps a finished
    // countdown from shaking twice. With a delay of 0.05 and steps of 0.02 the value goes 0.03,
    // 0.01, -0.01, so the shake starts on the third step.
    if (!activated_ || ShakeCameraAfterActivation <= 0) return;
    ShakeCameraAfterActivation -= time().fixedDeltaTime();
    if (ShakeCameraAfterActivation <= 0)
        if (PathCamera* camera = camera_.get()) camera->StartShake(ShakeCameraLength, ShakeCameraForce);
}

void AnimationTrigger::Reset() {
    for (host::Animator* a : animatorObj) {
        if (!a) continue;
        // An empty name gives no state to return to, so the animator is switched off where it
        // stands.
        if (StoppedAnimation.empty()) {
            a->SetEnabled(false);
        } else {
            a->SetEnabled(true);
            a->Play(StoppedAnimation, -1, 0);
            a->Speed = 1;
        }
    }
    if (coll_) coll_->SetEnabled(true);
    activated_ = false;
    ShakeCameraAfterActivation = shakeCameraTime_;
}

void AnimationTrigger::SetObjectTiles(std::vector<std::string> tiles) {
    connectedAnimations = std::move(tiles);
    // The old animators belonged to the previous names; the list stays empty until Connect
    // resolves the new ones.
    animatorObj.clear();
}

void AnimationTrigger::Connect(host::Transform& levelRoot) {
    // Without names the list is left alone, so animators bound directly are kept.
    if (connectedAnimations.empty()) return;
    animatorObj.clear();
    const host::Transform* parent = transform().parent();
    const bool enemyTrigger = parent && parent->gameObject().name().find("Enemy") != std::string::npos;
    for (const std::string& name : connectedAnimations) {
        host::Transform* tile = levelRoot.Find(name);
        std::vector<host::Animator*> found;
        if (tile) found = tile->gameObject().GetComponentsInChildren<host::Animator>(true);
        if (found.empty()) {
            log().Error("{}", "Animator connected tile " + name + " does not have Animator");
            continue;
        }
        host::Animator* chosen = found.front();
        // For a trigger whose parent has Enemy in its name, a tile with several animators yields
        // the first whose object name also contains Enemy. Given Floor and EnemyWalker, such a
        // trigger takes EnemyWalker and another takes Floor. A lone animator is accepted under
        // whatever name.
        if (enemyTrigger && found.size() > 1) {
            chosen = nullptr;
            for (host::Animator* a : found)
                if (a->gameObject().name().find("Enemy") != std::string::npos) {
                    chosen = a;
                    break;
                }
            // Several animators but none named Enemy: the tile is passed over, and later ones move
            // up a place in the start order.
            if (!chosen) continue;
        }
        animatorObj.push_back(chosen);
    }
}

HOST_REGISTER_COMPONENT(AnimationTrigger);

}  // namespace game
