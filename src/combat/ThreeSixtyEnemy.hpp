#pragma once
#include "combat/EnemyBase.hpp"

#include <glm/vec3.hpp>

namespace game {

// An enemy that leaves its wave when shown, so it no longer scrolls with it, advances on its
// own and turns its gun mount 25 degrees every 2 s. One still alive when the next wave is
// announced dies with its rewards.
class ThreeSixtyEnemy : public EnemyBase {
public:
    static constexpr float MoveSpeed = 7;
    static constexpr float kTurnInterval = 2;
    static constexpr float kTurnDegrees = 25;
    static constexpr float kStopAt = 20;  // the ship advances while its local z is below this

    host::Transform* ShootRotator = nullptr;

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void Update() override;
    void Reset() override;

private:
    float rotator_ = 0;
    host::Transform* mainParent_ = nullptr;
    glm::vec3 tempPos_{0};
};

}  // namespace game
