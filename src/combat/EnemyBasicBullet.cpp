/*
 * Flies a straight enemy shot: firing stores the direction through the base, and each frame not
 * held or spent moves along it.
 */
#include "combat/EnemyBasicBullet.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"

#include <glm/geometric.hpp>

namespace game {

void EnemyBasicBullet::Bind(host::Fields& f) {
    EnemyBulletBehaviour::Bind(f);
    f("BulletSpeed", BulletSpeed);
}

void EnemyBasicBullet::Shoot(glm::vec3 shootDirection) {
    EnemyBulletBehaviour::Shoot(shootDirection);
    // A zero direction, as EnemyShoot::Fire passes without a player ship, gives no heading, so the
    // old rotation stays.
    if (glm::length(shootDirection) > 1e-6f)
        transform().SetRotation(host::math::LookRotation(shootDirection, glm::vec3(0, 0, 1)));
}

void EnemyBasicBullet::Update() {
    if (Held() || Hit) return;
    BaseUpdate();
    transform().SetPosition(transform().position() + ShootDirection * BulletSpeed * time().deltaTime());
}

HOST_REGISTER_COMPONENT(EnemyBasicBullet);

}  // namespace game
