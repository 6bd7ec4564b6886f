#pragma once
#include "combat/EnemyBulletBehaviour.hpp"

namespace game {

// A straight enemy shot: turned along its direction when fired, then flying at BulletSpeed.
// It stands still while the run is paused or the time freeze holds it.
class EnemyBasicBullet : public EnemyBulletBehaviour {
public:
    float BulletSpeed = 9;

    void Bind(host::Fields& f) override;
    void Update() override;
    void Shoot(glm::vec3 shootDirection) override;
};

}  // namespace game
