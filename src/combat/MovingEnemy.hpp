#pragma once
#include "combat/EnemyBase.hpp"

namespace game {

// An enemy that steers left and right like a player would, pressing a direction for 0.5 to
// 2.25 s at a time, while it advances down the screen. It starts moving 5 s after a Reset.
class MovingEnemy : public EnemyBase {
public:
    static constexpr float SIDE_CONTROL_SPEED = 4;
    static constexpr float SIDE_CONTROL_SPEED_KIRRE = 6;
    static constexpr float MAX_EASING = 7;
    static constexpr float KIRRE_EASING_LIMIT = 10;
    static constexpr float MoveSpeed = 2.5f;
    static constexpr float kEasingReturn = 6.5f;
    static constexpr float kStartDelay = 5;
    static constexpr float kFieldEdge = 7.5f;
    static constexpr float kBankDegrees = 30;

    bool leftPressed = false;
    bool rightPressed = false;
    float randomMoveTimer = 0;
    float moveRandom = 0;
    float easing = 0;

    void Start() override;
    void Update() override;
    void Reset() override;

private:
    void Decide();
};

}  // namespace game
