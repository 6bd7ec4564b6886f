/*
 * Update runs a state machine whose states share one clock, stateTimer_, and one speed, speeding_.
 * Aim fixes the heading once before a turn, so a dash runs straight even when the plane moves
 * away, while shooting tracks the plane every frame. A dash that leaves the screen leads back to a
 * turn; a brake leads through shooting into another dash. Awake has to record the designed pose
 * before OnEnable restores it.
 */
#include "combat/MovingBoss.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "run/RunFlags.hpp"

#include <glm/geometric.hpp>

namespace game {

namespace {

const host::Transform* PlaneShip() {
    const PlayerRoot* plane = PlayerRoot::Instance;
    if (!plane) return nullptr;
    return plane->Ship ? plane->Ship : &plane->transform();
}

}  // namespace

void MovingBoss::Bind(host::Fields& f) {
    f("Shooters", Shooters);
    f("animator", animator);
}

void MovingBoss::Awake() {
    startPosition_ = transform().localPosition();
    startRotation_ = transform().localRotation();
}

void MovingBoss::OnEnable() {
    transform().SetLocalPosition(startPosition_);
    transform().SetLocalRotation(startRotation_);
    stateTimer_ = 0;
    state_ = Wait;
    speeding_ = 0;
    stopOrNot_ = 0;
    turnCounter_ = 0;
    HideShooters();
}

void MovingBoss::Start() { cam_ = host::Camera::Main(engine()); }

bool MovingBoss::OnScreen(float offset) const {
    // With no main camera the boss counts as on screen, so a dash never turns for leaving and a
    // brake ends by speed alone.
    if (!cam_) return true;
    const glm::vec3 v = cam_->WorldToViewportPoint(transform().position());
    return v.x >= offset && v.x <= 1 - offset && v.y >= offset && v.y <= 1 - offset;
}

void MovingBoss::Enter(State next) {
    state_ = next;
    stateTimer_ = 0;
}

void MovingBoss::Aim() {
    const host::Transform* ship = PlaneShip();
    if (!ship) return;
    const glm::vec3 to = ship->position() - transform().position();
    if (glm::dot(to, to) < 1e-8f) return;
    toRotation_ = host::math::LookRotation(glm::normalize(to));
}

void MovingBoss::DashSetUp() {
    // The integer range leaves out its upper bound; the + 1 lets 14 come up.
    speeding_ = static_cast<float>(random().Range(kMinDashSpeed, kMaxDashSpeed + 1));
    ++turnCounter_;
    const float u = random().value();
    // The third counted dash gives 0.3 + 3 * 0.1 = 0.6; by the seventh the chance has reached
    // about 1.
    if (u < BrakeChance(turnCounter_))
        stopOrNot_ = kMaxBrakeDelay * random().value();
    else
        stopOrNot_ = -1;
}

void MovingBoss::ShootSetUp() {
    turnCounter_ = 0;
    stateTimer_ = -kShootTime * random().value();  // so the shooting lasts 2 to 4 s
    if (!Shooters.empty()) {
        host::GameObject* group = Shooters[static_cast<std::size_t>(random().Range(0, static_cast<int>(Shooters.size())))];
        if (group) group->SetActive(true);
    }
    if (animator) animator->Play(kShootState, -1, 0);
}

void MovingBoss::HideShooters() {
    for (host::GameObject* group : Shooters)
        if (group) group->SetActive(false);
}

void MovingBoss::MoveForward(float dt) { transform().Translate({0, 0, speeding_ * dt}, host::Space::Self); }

void MovingBoss::Update() {
    if (RunPaused() || BoomTime()) return;
    const float dt = time().deltaTime();
    stateTimer_ += dt;
    switch (state_) {
        case Wait:
            if (stateTimer_ > kWaitTime) {
                Aim();
                speeding_ = kFirstSpeed;
                Enter(Turn);
            }
            break;
        case Turn:
            // The fraction reaches 1 at 0.25 s, the moment the turn may end, so the boss has its
            // full heading before it dashes.
            transform().SetRotation(host::math::Lerp(transform().rotation(), toRotation_, kTurnRate * stateTimer_));
            if (stateTimer_ > kTurnTime) {
                DashSetUp();
                Enter(Dash);
            }
            break;
        case Dash:
            if (animator) animator->Play(kIdleState);
            MoveForward(dt);
            if (stopOrNot_ > 0) {
                stopOrNot_ -= dt;
                if (stopOrNot_ <= 0) {
                    stopOrNot_ = -1;
                    Enter(Brake);
                    break;
                }
            }
            // After a turn the boss may still be outside the margin; half a second lets it come
            // back in, or it would turn again at once.
            if (stateTimer_ > kLeaveCheckAfter && !OnScreen(kDashMargin)) {
                Aim();
                Enter(Turn);
            }
            break;
        case Brake:
            speeding_ -= kBrakeRate * dt;
            MoveForward(dt);
            if (speeding_ < kStopped || !OnScreen(kBrakeMargin)) {
                // ShootSetUp sets the clock itself, to a value between -2 and 0, so Enter must not
                // come after it: a reset to 0 would fix the shooting at 2 s.
                state_ = Shoot;
                ShootSetUp();
            }
            break;
        case Shoot:
            if (const host::Transform* ship = PlaneShip()) {
                const glm::vec3 to = ship->position() - transform().position();
                if (glm::dot(to, to) > 1e-8f) transform().SetRotation(host::math::LookRotation(glm::normalize(to)));
            }
            if (stateTimer_ > kShootTime) {
                HideShooters();
                // Just the speed is drawn here: stopOrNot_ is still -1 from the brake and
                // turnCounter_ stays 0, so this dash cannot brake and keeps the last facing.
                speeding_ = static_cast<float>(random().Range(kMinDashSpeed, kMaxDashSpeed + 1));
                Enter(Dash);
            }
            break;
    }
}

HOST_REGISTER_COMPONENT(MovingBoss);

}  // namespace game
