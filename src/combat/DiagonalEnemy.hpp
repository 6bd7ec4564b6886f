#pragma once
#include "combat/EnemyBase.hpp"

namespace game {

// An enemy that spins one of its parts in bursts: 0.2 s of turning, then 1.8 s of rest,
// starting 5 s after a Reset.
class DiagonalEnemy : public EnemyBase {
public:
    static constexpr float RotateSpeed = 5;  // degrees a frame
    static constexpr float kStartDelay = 5;

    host::Transform* RotatorTransform = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;

    bool rotationOn() const { return rotationOn_; }

private:
    bool rotationOn_ = false;
    float rotateTimer_ = 0;
};

}  // namespace game
