#include "tilepath/PathPickup.hpp"

#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"
#include "host/physics/Rigidbody.hpp"
#include "tilepath/Player.hpp"

namespace game {

void PathPickup::Bind(host::Fields& f) { f("Gfx", Gfx); }

void PathPickup::Update() {
    if (!activated_ || timer_ >= HideDelay()) return;
    timer_ += time().deltaTime();
    if (timer_ >= HideDelay() && Gfx) Gfx->SetActive(false);
}

void PathPickup::OnTriggerEnter(host::Collider& other) {
    if (activated_ || !other.gameObject().CompareTag("Player")) return;
    activated_ = true;
    Activate(other.gameObject().GetComponentInParent<Player>(true));
}

void PathPickup::Reset() {
    if (!activated_) return;
    activated_ = false;
    if (Gfx) Gfx->SetActive(true);
    timer_ = 0;
}

void PathPickup::PlayOwnAudio() {
    if (host::AudioSource* audio = GetComponent<host::AudioSource>()) audio->Play();
}

void PathPickup::PlayReached(host::Animator* animator) {
    if (animator) animator->Play("CheckpointReached", -1, 0);
}

}  // namespace game
