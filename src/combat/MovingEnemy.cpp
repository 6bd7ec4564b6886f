/*
 * Imitates held keys: Decide changes the pressed flags when its timer runs out, easing builds up
 * or fades as a sideways speed, and the ship's position and bank follow. The step is applied to
 * Ship, while the enemy's own transform supplies the sideways axis, so the bank does not tilt the
 * movement.
 */
#include "combat/MovingEnemy.hpp"

#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"
#include "host/math/Math.hpp"

#include <cmath>

namespace game {

void MovingEnemy::Start() { moveRandom = random().Range(0.0f, 4.0f); }

void MovingEnemy::Reset() {
    EnemyBase::Reset();
    moveRandom = random().Range(0.0f, 4.0f);
}

void MovingEnemy::Decide() {
    randomMoveTimer = 0;
    // This wait of 2 to 5 s holds when no direction is chosen; a press replaces it with a shorter
    // time below.
    moveRandom = 3 * random().value() + 2;
    const float v = random().value();
    if (leftPressed) {
        // A held direction is always released; about one time in three the opposite one follows at
        // once, otherwise the ship coasts.
        leftPressed = false;
        rightPressed = v < 0.33f;
    } else if (rightPressed) {
        rightPressed = false;
        leftPressed = v < 0.33f;
    } else {
        leftPressed = v < 0.5f;
        rightPressed = !leftPressed;
    }
    if (leftPressed || rightPressed) moveRandom = 1.75f * random().value() + 0.5f;
}

// The steering waits for StateTimer, which counts only unpaused, unfrozen time; the steering
// itself also stands still while the run is paused or frozen, like every other mover.
void MovingEnemy::Update() {
    EnemyBase::Update();
    if (StateTimer <= kStartDelay || Frozen()) return;
    const float dt = time().deltaTime();
    randomMoveTimer += dt;
    if (randomMoveTimer > moveRandom) Decide();

    const bool one = leftPressed != rightPressed;
    if (one) {
        const float rate = std::abs(easing) > KIRRE_EASING_LIMIT ? SIDE_CONTROL_SPEED_KIRRE : SIDE_CONTROL_SPEED;
        if (leftPressed && easing < MAX_EASING) easing += rate * dt;
        if (rightPressed && easing > -MAX_EASING) easing -= rate * dt;
    } else if (easing > 0) {
        // The clamp at 0 keeps the return from overshooting into the other direction.
        easing = std::max(0.0f, easing - kEasingReturn * dt);
    } else if (easing < 0) {
        easing = std::min(0.0f, easing + kEasingReturn * dt);
    }

    host::Transform& ship = *Ship;
    glm::vec3 p = ship.position();
    const glm::vec3 right = transform().right();
    // The side step stays inside the play field's lateral band (world z).
    if (std::abs((p + right * dt * easing * 3.0f).z) < kFieldEdge) p += right * dt * easing;
    p.x -= MoveSpeed * dt;
    ship.SetPosition(p);

    const glm::quat level = host::math::Euler(0, 180, 0);
    if (!one) {
        ship.SetLocalRotation(host::math::Lerp(ship.localRotation(), level, 2.5f * dt));
    } else {
        // Banking blends at 20 a second against 2.5 for levelling: at 60 frames a second, a third
        // of the remaining turn per frame against about 4 %.
        const float roll = rightPressed ? -kBankDegrees : kBankDegrees;
        ship.SetLocalRotation(host::math::Lerp(ship.localRotation(), host::math::Euler(0, 180, roll), 20 * dt));
    }
}

HOST_REGISTER_COMPONENT(MovingEnemy);

}  // namespace game
