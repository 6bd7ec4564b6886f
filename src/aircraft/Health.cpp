/*
 * Shows an enemy's remaining health on a bar and plays a hit sound from an audio source it adds to
 * its own object. Awake must create that source before SetHealth can be heard; until then
 * SetHealth moves just the bar.
 */
#include "aircraft/Health.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/math/Math.hpp"
#include "pickups/ObjectSpawner.hpp"

namespace game {

HOST_REGISTER_COMPONENT(Health);

namespace {
const glm::quat kBarRotation = host::math::Euler(0, 180, -90);
}

void Health::Bind(host::Fields& f) {
    f("HealtBar", HealtBar);
    f("RotateHealtBar", RotateHealtBar);
}

void Health::Awake() {
    hitAudio_ = &gameObject().AddComponent<host::AudioSource>();
    hitAudio_->PlayOnAwake = false;
    hitAudio_->Clip = kDefaultHitClip;
    // The default clip set above stays in use when the spawner or its shared sound is absent.
    if (const ObjectSpawner* spawner = ObjectSpawner::Instance; spawner && spawner->EnemyHitAudio)
        CopyHitAudio(*spawner->EnemyHitAudio);
}

void Health::CopyHitAudio(const host::AudioSource& from) {
    if (!hitAudio_) return;
    hitAudio_->Clip = from.Clip;
    hitAudio_->Volume = from.Volume;
    hitAudio_->Output = from.Output;
}

void Health::SetHealth(float value, bool resetting) {
    if (HealtBar) {
        const glm::vec3 scale = HealtBar->localScale();
        // The bar takes the raw value, while HitPitch clamps its own copy: 0.25 gives a pitch of
        // 1.05.
        HealtBar->SetLocalScale(glm::vec3(scale.x, scale.y, value));
    }
    if (resetting || !hitAudio_) return;
    hitAudio_->Pitch = HitPitch(value);
    hitAudio_->Play();
}

void Health::LateUpdate() {
    if (!RotateHealtBar || !HealtBar || !HealtBar->parent()) return;
    // Set as a world rotation after the frame's updates, so turns the enemy made this frame do not
    // tilt the bar.
    HealtBar->parent()->SetRotation(kBarRotation);
}

}  // namespace game
