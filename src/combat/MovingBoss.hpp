#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace host {
class Animator;
class Camera;
}  // namespace host

namespace game {

// A boss that dashes across the screen: it waits 3.5 s, turns toward the plane, dashes along
// its forward axis, and turns back toward the plane each time it has left the screen. A dash
// may be cut short by a brake (40 % for the first dash after shooting, 10 points more with
// each further dash); a braking boss slows down, and once it has nearly stopped or left the
// inner screen it faces the plane and fires one of its Shooters groups for 2 to 4 s before
// dashing on. It stands still while the run is paused or time is frozen.
//
// Each time it is shown (a new try) it starts again from its first state and its designed
// place and rotation.
class MovingBoss : public host::Behaviour {
public:
    enum State { Wait = 0, Turn = 1, Dash = 2, Brake = 3, Shoot = 4 };
    static constexpr float kWaitTime = 3.5f;
    static constexpr float kTurnTime = 0.25f;
    static constexpr float kTurnRate = 4;
    static constexpr float kFirstSpeed = 10;
    static constexpr int kMinDashSpeed = 10;
    static constexpr int kMaxDashSpeed = 14;
    static constexpr float kLeaveCheckAfter = 0.5f;
    static constexpr float kDashMargin = 0.1f;
    static constexpr float kBrakeMargin = 0.25f;
    static constexpr float kBrakeRate = 5;
    static constexpr float kStopped = 0.1f;
    static constexpr float kShootTime = 2;
    static constexpr float kBrakeChance = 0.3f;     // plus 0.1 a dash
    static constexpr float kBrakeChanceStep = 0.1f;
    static constexpr float kMaxBrakeDelay = 3;
    static constexpr const char* kIdleState = "Boss5Idle";
    static constexpr const char* kShootState = "Boss5Shoot";

    std::vector<host::GameObject*> Shooters;  // weapon groups, one shown at a time
    host::Animator* animator = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The chance that a dash ends in a brake, for the n-th dash since the last shooting.
    static float BrakeChance(int dash) { return kBrakeChance + kBrakeChanceStep * static_cast<float>(dash); }
    // Both viewport coordinates of the boss lie within [offset, 1 - offset].
    bool OnScreen(float offset) const;

    int state() const { return state_; }
    float stateTimer() const { return stateTimer_; }
    float speeding() const { return speeding_; }
    float stopOrNot() const { return stopOrNot_; }
    int turnCounter() const { return turnCounter_; }

private:
    void Enter(State next);
    void Aim();
    void DashSetUp();
    void ShootSetUp();
    void MoveForward(float dt);
    void HideShooters();

    host::Camera* cam_ = nullptr;
    glm::vec3 startPosition_{0};
    glm::quat startRotation_{1, 0, 0, 0};
    glm::quat toRotation_{1, 0, 0, 0};
    float stateTimer_ = 0;
    int state_ = Wait;
    float speeding_ = 0;
    float stopOrNot_ = 0;
    int turnCounter_ = 0;
};

}  // namespace game
