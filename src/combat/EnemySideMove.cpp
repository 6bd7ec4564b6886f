/*
 * Swings an object around its local origin by turning running time into a back-and-forth offset
 * and easing the local position toward it.
 */
#include "combat/EnemySideMove.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"
#include "host/math/Math.hpp"
#include "run/RunFlags.hpp"

namespace game {

void EnemySideMove::Bind(host::Fields& f) {
    f("Speed", Speed);
    f("MoveLength", MoveLength);
    f("MoveVector", MoveVector);
}

void EnemySideMove::Update() {
    if (RunPaused()) return;
    SetSpeed = BoomTime() ? kFrozenSpeed : Speed;
    const float dt = time().deltaTime();
    timer_ += dt;
    // Centres the swing: a MoveLength of 10 gives offsets from -5 to 5.
    pos_ = host::math::PingPong(timer_ * SetSpeed, MoveLength) - MoveLength / 2;
    glm::vec3 target = transform().localPosition();
    // Axes with a zero component keep their current local coordinate.
    for (int i = 0; i < 3; ++i)
        if (MoveVector[i] != 0) target[i] = pos_ * MoveVector[i];
    transform().SetLocalPosition(host::math::Lerp(transform().localPosition(), target, LerpSpeed * dt));
}

HOST_REGISTER_COMPONENT(EnemySideMove);

}  // namespace game
