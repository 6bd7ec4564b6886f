#pragma once
#include "combat/BulletBehaviour.hpp"
#include "host/core/Ref.hpp"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

// A missile of the salvo: homes on a random enemy ahead along a curving aim point and
// accelerates. Without a target, or once its target dies, it flies on to a fixed point and
// is spent 8 s later. Missiles 0 and 1 of the pool curve to -z, the others to +z.
class MissileBullet : public BulletBehaviour {
public:
    static constexpr float kReach = 24;          // how far ahead it looks for a target
    static constexpr float kMaxSpeed = 8;
    static constexpr float kSpeedScale = 7;
    static constexpr float kAimPull = 0.2f;      // per frame, times the speed factor
    static constexpr float kFlyOn = 90;
    static constexpr float kKillTime = 8;
    static constexpr float kArrived = 0.01f;
    static constexpr const char* kWaitState = "MissileWait";

    int Index = 0;

    MissileBullet() { candidates_.reserve(64); }

    void Bind(host::Fields& f) override;
    void Update() override;
    void Shoot(GunType type) override;

    host::Transform* target() const { return missileTarget_.get(); }
    const glm::vec3& endTarget() const { return endTarget_; }
    float killTimer() const { return killTimer_; }

protected:
    Kind kind() const override { return Kind::Missile; }

private:
    float Side() const { return Index < 2 ? -1.0f : 1.0f; }
    void FaceTowards(const glm::vec3& point);

    host::Ref<host::Transform> missileTarget_;
    float missileSpeed_ = 0;
    glm::vec3 randomTarget_{0};
    glm::vec3 endTarget_{0};
    float killTimer_ = 0;
    std::vector<EnemyBase*> candidates_;
};

}  // namespace game
