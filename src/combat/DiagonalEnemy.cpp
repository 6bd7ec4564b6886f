#include "combat/DiagonalEnemy.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"

namespace game {

void DiagonalEnemy::Bind(host::Fields& f) {
    EnemyBase::Bind(f);
    f("RotatorTransform", RotatorTransform);
}

// Like the steering of MovingEnemy, the spin also rests while the run is paused or frozen.
void DiagonalEnemy::Update() {
    EnemyBase::Update();
    if (StateTimer <= kStartDelay || Frozen()) return;
    rotateTimer_ += time().deltaTime();
    if (rotateTimer_ > 1) {
        rotationOn_ = !rotationOn_;
        rotateTimer_ = rotationOn_ ? 0.8f : -0.8f;
    }
    if (rotationOn_ && RotatorTransform) RotatorTransform->Rotate(glm::vec3(0, 1, 0), RotateSpeed);
}

HOST_REGISTER_COMPONENT(DiagonalEnemy);

}  // namespace game
