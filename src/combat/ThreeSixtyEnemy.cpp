/*
 * Takes the enemy out of its wave's hierarchy on enable, drives it each frame, and on reset
 * returns it to the parent and local place it had. Update lets the base class go first and does
 * nothing more once the enemy is frozen or destroyed.
 */
#include "combat/ThreeSixtyEnemy.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"
#include "levels/WaveController.hpp"
#include "run/RunFlags.hpp"

namespace game {

void ThreeSixtyEnemy::Bind(host::Fields& f) {
    EnemyBase::Bind(f);
    f("ShootRotator", ShootRotator);
}

void ThreeSixtyEnemy::OnEnable() {
    EnemyBase::OnEnable();
    // Place and parent are saved before the reparenting below, which replaces the parent that the
    // local position refers to.
    tempPos_ = transform().localPosition();
    mainParent_ = transform().parent();
    if (WaveController::Instance) transform().SetParent(&WaveController::Instance->transform(), true);
}

void ThreeSixtyEnemy::Update() {
    EnemyBase::Update();
    if (Frozen() || Destroyed) return;
    if (WaveAppearing()) {
        DestroyEnemy();
        return;
    }
    const float dt = time().deltaTime();
    rotator_ += dt;
    if (rotator_ > kTurnInterval) {
        // Time past the interval is dropped: a turn that falls due at 2.01 s restarts the count at
        // 0, not 0.01.
        rotator_ = 0;
        if (ShootRotator) ShootRotator->Rotate(glm::vec3(0, 1, 0), kTurnDegrees);
    }
    if (Ship->localPosition().z < kStopAt) Ship->Translate(glm::vec3(-MoveSpeed * dt, 0, 0), host::Space::World);
}

void ThreeSixtyEnemy::Reset() {
    // The parent is null before the first enable, or for an enemy that had none, and then its
    // place is left alone.
    if (mainParent_) {
        transform().SetParent(mainParent_, false);
        transform().SetLocalPosition(tempPos_);
    }
    EnemyBase::Reset();
}

HOST_REGISTER_COMPONENT(ThreeSixtyEnemy);

}  // namespace game
