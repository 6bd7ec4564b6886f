/*
 * Carries a projectile from launch to hiding, with Hit as the gate between the two. Shoot clears
 * it, the frame rule and the contact rule both end in DestroyBullet, which sets it, and a timed
 * sequence then hides the object. The contact rule asks kind() and piercing() how to treat what
 * was touched, so derived projectiles change the outcome by overriding kind().
 */
#include "combat/BulletBehaviour.hpp"

#include "aircraft/GunController.hpp"
#include "combat/EnemyBase.hpp"
#include "combat/ScreenCheck.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"
#include "pickups/Block.hpp"
#include "pickups/ScoreEffectController.hpp"
#include "run/RunFlags.hpp"

namespace game {

void BulletBehaviour::Bind(host::Fields& f) {
    f("HitPower", HitPower);
    f("bulletSound", bulletSound);
    f("bulletAnimation", bulletAnimation);
    f("BulletExplosionAnimation", BulletExplosionAnimation);
}

void BulletBehaviour::Start() {
    if (bulletSound) bulletSound->Pitch = random().Range(1.0f, 1.5f);
}

void BulletBehaviour::Shoot(GunType type) {
    Hit = false;
    HitPower = GunController::Instance ? GunController::Instance->GetPowerForGun(type) : 1;
}

void BulletBehaviour::Update() { BaseUpdate(); }

void BulletBehaviour::BaseUpdate() {
    if (Hit) return;
    if (WaveAppearing()) DestroyBullet(kSpentDelay);
    else if (ScreenCheck::ViewportHeight(transform().position()) > kTopEdge) DestroyBullet(kSpentDelay);
}

void BulletBehaviour::DestroyBullet(float waitTime) {
    float wait = waitTime;
    if (!BulletExplosionAnimation.empty()) {
        // The clip's length replaces the requested wait, so the object stays active until the
        // explosion has played out.
        wait = BulletExplosionAnimation.Length;
        if (bulletAnimation) bulletAnimation->Play(BulletExplosionAnimation.Name, -1, 0);
    }
    // Set at once, not when the object is hidden, so the frame rule and enemy contacts ignore the
    // projectile while it waits.
    Hit = true;
    StartSequence(DisableAfter(wait));
}

host::Sequence BulletBehaviour::DisableAfter(float time) {
    co_await host::WaitSecondsWhile(this->time(), time, [] { return !RunPaused(); });
    gameObject().SetActive(false);
}

void BulletBehaviour::OnTriggerEnter(host::Collider& col) { ContactRule(col); }

void BulletBehaviour::ContactRule(host::Collider& col) {
    host::GameObject& other = col.gameObject();
    if (other.CompareTag(kCrusherTag)) {
        // A laser passes through a crusher unspent; the other kinds end here.
        if (kind() != Kind::Laser) DestroyBullet(kSpentDelay);
        return;
    }
    if (Block* block = other.GetComponent<Block>()) {
        if (ScreenCheck::ViewportHeight(block->transform().position()) > kBlockOnScreen) return;
        // A missile passes the same flag to the block as the piercing kinds, yet it is still spent
        // by the contact.
        block->Damage(piercing() || kind() == Kind::Missile);
        if (!piercing()) DestroyBullet(kSpentDelay);
        return;
    }
    EnemyBase* enemy = other.GetComponentInParent<EnemyBase>(true);
    if (!enemy || enemy->Destroyed || Hit) return;
    // Spent before the damage is dealt, so a later contact finds Hit set. A piercing projectile
    // keeps Hit clear and can go on to damage further enemies.
    if (!piercing()) DestroyBullet(kSpentDelay);
    float power = HitPower;
    if (kind() == Kind::Basic) {
        const int r = random().Range(0, 101);
        const float criticalF = GunController::Instance ? GunController::Instance->CriticalF : 0;
        // The comparison is strict: with CriticalF at 20, a draw of 15 is critical and a draw of
        // 20 is not. A power of 2 then becomes 6 for this contact, while HitPower stays as it was.
        if (criticalF > static_cast<float>(r)) {
            if (ScoreEffectController* effects = ScoreEffectController::Instance)
                effects->ShootCritical(enemy->Ship->position() + glm::vec3(0, -1, 0));
            power *= kCriticalFactor;
        }
    }
    if (kind() == Kind::Laser && enemy->gameObject().name().find(kSideCannonName) != std::string::npos)
        power *= kSideCannonFactor;
    // The outcome is tested before damage is applied: health 3 against power 3 leaves 0, so the
    // enemy dies without a call to Hit.
    if (enemy->Health - power > 0) enemy->Hit(power);
    else enemy->DestroyEnemy();
}

HOST_REGISTER_COMPONENT(BulletBehaviour);

}  // namespace game
