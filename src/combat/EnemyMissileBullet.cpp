/*
 * Steers a homing shot in two phases kept apart by missileSpeed_: below kLockSpeed the aim follows
 * the ship each frame, from there on it is fixed and killTimer_ runs.
 */
#include "combat/EnemyMissileBullet.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"

#include <glm/geometric.hpp>

namespace game {

void EnemyMissileBullet::Bind(host::Fields& f) {
    EnemyBulletBehaviour::Bind(f);
    f("MissileSpeed", MissileSpeed);
}

// Leaves out the base Shoot, so neither the launch sound nor the base animation starts here.
void EnemyMissileBullet::Shoot(glm::vec3) {
    const PlayerRoot* player = PlayerRoot::Instance;
    missileTarget_ = player ? player->Ship : nullptr;
    missileSpeed_ = kStartSpeed;
    killTimer_ = 0;
    ShowChild(true);
    Hit = false;
}

void EnemyMissileBullet::MoveToward(float dt) {
    host::Transform& t = transform();
    // With MissileSpeed 7 the pace grows from about 0.7 to 7.7 units per second.
    t.SetPosition(host::math::MoveTowards(t.position(), endTarget_, dt * missileSpeed_ * MissileSpeed));
    if (glm::distance(t.position(), endTarget_) > 1e-5f) t.LookAt(endTarget_);
}

void EnemyMissileBullet::Update() {
    if (Held() || Hit) return;
    BaseUpdate();
    // BaseUpdate may just have spent the missile because a wave is appearing.
    if (Hit) return;
    const float dt = time().deltaTime();
    if (missileSpeed_ < kLockSpeed) {
        missileSpeed_ += dt;
        if (missileTarget_) endTarget_ = missileTarget_->position();
        MoveToward(dt);
        if (missileSpeed_ >= kLockSpeed) {
            const glm::vec3 toward = endTarget_ - transform().position();
            const float length = glm::length(toward);
            // Measured along the line of flight: a target 5 units ahead becomes an aim point 15
            // ahead.
            if (length > 1e-5f) endTarget_ += toward / length * kAimBeyond;
        }
        return;
    }
    killTimer_ += dt;
    MoveToward(dt);
    if (glm::distance(transform().position(), endTarget_) < kArrived || killTimer_ > kMaxFlight) {
        PlayState(BulletExplosionAnimation);
        Hit = true;
        ShowChild(false);
    }
}

HOST_REGISTER_COMPONENT(EnemyMissileBullet);

}  // namespace game
