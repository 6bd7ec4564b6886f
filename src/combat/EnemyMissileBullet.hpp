#pragma once
#include "combat/EnemyBulletBehaviour.hpp"

namespace game {

// A slow homing missile: for about a second it chases the plane's ship while it speeds up,
// then it locks its aim 10 units beyond the plane's last place and flies straight through
// it, spending itself on arrival or after 6 s.
class EnemyMissileBullet : public EnemyBulletBehaviour {
public:
    static constexpr float kStartSpeed = 0.1f;
    static constexpr float kLockSpeed = 1.1f;
    static constexpr float kAimBeyond = 10;
    static constexpr float kArrived = 1;
    static constexpr float kMaxFlight = 6;

    float MissileSpeed = 7;

    void Bind(host::Fields& f) override;
    void Update() override;
    // The direction is not used: the missile finds the plane itself.
    void Shoot(glm::vec3 shootDirection) override;

    float speedFactor() const { return missileSpeed_; }
    const glm::vec3& endTarget() const { return endTarget_; }

private:
    void MoveToward(float dt);

    host::Transform* missileTarget_ = nullptr;
    float missileSpeed_ = kStartSpeed;
    glm::vec3 endTarget_{0};
    float killTimer_ = 0;
};

}  // namespace game
