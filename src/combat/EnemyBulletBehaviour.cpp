#include "combat/EnemyBulletBehaviour.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "combat/ExplosionKiller.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"
#include "pickups/Block.hpp"
#include "run/RunFlags.hpp"

#include <cmath>

namespace game {

void EnemyBulletBehaviour::Bind(host::Fields& f) {
    f("bulletSound", bulletSound);
    f("bulletAnimation", bulletAnimation);
    f("BulletExplosionAnimation", BulletExplosionAnimation);
    f("BulletBaseAnimation", BulletBaseAnimation);
    f("BulletChild", BulletChild);
}

void EnemyBulletBehaviour::Awake() {
    if (BulletChild) childScale_ = BulletChild->transform().localScale();
}

bool EnemyBulletBehaviour::Held() { return RunPaused() || BoomTime(); }

void EnemyBulletBehaviour::Update() { BaseUpdate(); }

void EnemyBulletBehaviour::BaseUpdate() {
    if (WaveAppearing()) HitBullet();
}

// The weapon hid the projectile while it blinked: the blink ended with the object, so its
// child gets its own size back here rather than staying enlarged for the next shot.
void EnemyBulletBehaviour::OnDisable() {
    if (!blinking_) return;
    blinking_ = false;
    if (BulletChild) BulletChild->transform().SetLocalScale(childScale_);
}

void EnemyBulletBehaviour::PlayState(const host::AnimationClip& clip) {
    if (bulletAnimation && !clip.empty()) bulletAnimation->Play(clip.Name, -1, 0);
}

void EnemyBulletBehaviour::ShowChild(bool shown) {
    if (BulletChild && BulletChild->activeSelf() != shown) BulletChild->SetActive(shown);
}

void EnemyBulletBehaviour::Shoot(glm::vec3 shootDirection) {
    Hit = false;
    ShootDirection = shootDirection;
    if (bulletSound) {
        // Drawn at the first shot rather than on creation, so building a level's weapons
        // takes nothing from the shared random source.
        if (!pitchDrawn_) bulletSound->Pitch = random().Range(kPitchMin, kPitchMax);
        pitchDrawn_ = true;
        bulletSound->Play();
    }
    ShowChild(true);
    PlayState(BulletBaseAnimation);
}

void EnemyBulletBehaviour::HitBullet() {
    PlayState(BulletExplosionAnimation);
    Hit = true;
    ShowChild(false);
}

void EnemyBulletBehaviour::OnTriggerEnter(host::Collider& col) {
    if (Hit) return;
    host::GameObject& other = col.gameObject();
    if (other.CompareTag(kCrusherTag) || other.GetComponent<Block>() || other.GetComponent<ExplosionKiller>()) {
        HitBullet();
        return;
    }
    if (!other.GetComponentInParent<PlayerRoot>(true)) return;
    if (const PlayerRoot* player = PlayerRoot::Instance; player && player->Shooter) player->Shooter->HitOnPlayer();
    if (!blinking_) StartSequence(BulletHitPlayer());
}

// Enlarged and blinking for a while, still flying, then spent. Paused frames count too. The
// hit arrives in a physics step, whose time is the fixed step: the frame time is read in the
// first frame step instead.
host::Sequence EnemyBulletBehaviour::BulletHitPlayer() {
    blinking_ = true;
    if (BulletChild) BulletChild->transform().SetLocalScale(childScale_ * kHitScale);
    ShowChild(false);
    co_await host::NextFrame{};
    const float step = time().deltaTime();
    for (float t = step; t < kHitBlinkTime; t += step) {
        ShowChild(std::sin(kHitBlinkRate * t) < 0);
        co_await host::NextFrame{};
    }
    blinking_ = false;
    if (BulletChild) BulletChild->transform().SetLocalScale(childScale_);
    ShowChild(true);
    HitBullet();
}

HOST_REGISTER_COMPONENT(EnemyBulletBehaviour);

}  // namespace game
