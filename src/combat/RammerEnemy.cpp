/*
 * The ship first follows its target for about 2.5 s, gaining 1 on missileSpeed_ each second, then
 * runs to an end point that no longer moves. missileSpeed_ is both speed factor and phase: below
 * kChargeSpeed the end point is refreshed every frame, from there on it is left alone. Reset must
 * therefore zero it to bring the chase back.
 */
#include "combat/RammerEnemy.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/physics/Collider.hpp"

#include <glm/geometric.hpp>

namespace game {

void RammerEnemy::Bind(host::Fields& f) {
    EnemyBase::Bind(f);
    f("missileTarget", missileTarget);
}

void RammerEnemy::DefaultTarget() {
    // An assigned target is kept; Reset tries again in case there was no plane yet at Awake.
    if (!missileTarget && PlayerRoot::Instance) missileTarget = PlayerRoot::Instance->Ship;
}

void RammerEnemy::Awake() {
    EnemyBase::Awake();
    DefaultTarget();
}

void RammerEnemy::Reset() {
    wait_ = kStartWait;
    EnemyBase::Reset();
    DefaultTarget();
    missileSpeed_ = 0;
    killTimer_ = 0;
}

void RammerEnemy::Approach(float dt) {
    host::Transform& ship = *Ship;
    ship.SetPosition(host::math::MoveTowards(ship.position(), endTarget_, dt * missileSpeed_ * MoveSpeed));
    if (glm::distance(ship.position(), endTarget_) > 1e-5f) ship.LookAt(endTarget_);
}

void RammerEnemy::Update() {
    EnemyBase::Update();
    if (Frozen() || Destroyed || !missileTarget) return;
    const float dt = time().deltaTime();
    if (wait_ > 0) {
        wait_ -= dt;
        return;
    }
    host::Transform& ship = *Ship;
    if (missileSpeed_ < kChargeSpeed) {
        missileSpeed_ += dt;
        endTarget_ = missileTarget->position();
        // The height comes from the ship itself, so the chase and the charge stay level.
        endTarget_.y = ship.position().y;
        Approach(dt);
        if (missileSpeed_ >= kChargeSpeed) {
            const glm::vec3 toward = endTarget_ - ship.position();
            const float length = glm::length(toward);
            // With the target 10 units away the end point lands 40 units ahead; at 2.5 * 3.5 =
            // 8.75 units a second that takes about 4.5 s, as arrival counts from 1 unit.
            if (length > 1e-5f) endTarget_ += toward / length * kChargeLength;
            endTarget_.y = ship.position().y;
        }
        return;
    }
    killTimer_ += dt;
    Approach(dt);
    if (glm::distance(ship.position(), endTarget_) < kArrived || killTimer_ > kMaxCharge) Destroyed = true;
}

// Another enemy touched by the rammer dies with its rewards, once: a dead one is left alone.
void RammerEnemy::OnTriggerEnter(host::Collider& col) {
    host::Transform* parent = col.transform().parent();
    if (!parent) return;
    EnemyBase* enemy = parent->gameObject().GetComponent<EnemyBase>();
    // Rammers spare one another.
    if (!enemy || dynamic_cast<RammerEnemy*>(enemy) || enemy->Destroyed) return;
    enemy->DestroyEnemy();
}

HOST_REGISTER_COMPONENT(RammerEnemy);

}  // namespace game
