#pragma once
#include "combat/EnemyBase.hpp"
#include "host/core/Ref.hpp"

#include <glm/vec3.hpp>

namespace game {

// An enemy that turns toward the plane while it gathers speed, then charges 30 units past
// the point it aimed at. Reaching that point, or charging for more than 25 s, makes it vanish
// without rewards. Any other enemy it touches dies with full rewards.
class RammerEnemy : public EnemyBase {
public:
    static constexpr float MoveSpeed = 3.5f;
    static constexpr float kChargeSpeed = 2.5f;
    static constexpr float kChargeLength = 30;
    static constexpr float kStartWait = 0.1f;
    static constexpr float kMaxCharge = 25;
    static constexpr float kArrived = 1;

    // The chased object; the plane's ship when left empty.
    host::Transform* missileTarget = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;
    void Reset() override;
    void OnTriggerEnter(host::Collider& col) override;

    bool charging() const { return missileSpeed_ >= kChargeSpeed; }
    const glm::vec3& endTarget() const { return endTarget_; }

private:
    void DefaultTarget();
    void Approach(float dt);

    float missileSpeed_ = 0;
    glm::vec3 endTarget_{0};
    float killTimer_ = 0;
    float wait_ = 0;
};

}  // namespace game
