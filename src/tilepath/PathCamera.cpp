#include "tilepath/PathCamera.hpp"

#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"

#include <algorithm>

namespace game {

void PathCamera::Bind(host::Fields& f) {
    f("Target", Target);
    f("Shaker", Shaker);
    f("View", View);
    f("Offset", Offset);
}

void PathCamera::Start() {
    if (Shaker) shakerRest_ = Shaker->localPosition();
    Snap();
}

glm::vec3 PathCamera::Desired() const {
    const glm::vec3 t = Target ? Target->position() : glm::vec3(0);
    return glm::vec3(t.x, 0, t.z) + Offset;
}

void PathCamera::Snap() {
    if (Target) transform().SetPosition(Desired());
}

void PathCamera::StartShake(float time, const glm::vec3& vector) {
    if (shakeTime_ > 0) return;
    shakeTime_ = std::min(time, kMaxShakeTime);
    shakeTimeMax_ = shakeTime_;
    shakeVector_ = vector;
}

void PathCamera::LateUpdate() {
    const float dt = time().deltaTime();
    if (Target) transform().SetPosition(host::math::Lerp(transform().position(), Desired(), dt * speed));
    speed = host::math::MoveTowards(speed, NormalSpeed, dt * kSpeedRecovery);
    if (!Shaker) return;
    if (shakeTime_ > 0) {
        shakeTime_ -= dt;
        const float faded = shakeTimeMax_ > 0 ? (shakeTimeMax_ - shakeTime_) / shakeTimeMax_ : 1.0f;
        const glm::vec3 offset = host::math::Lerp(random().insideUnitSphere() * shakeVector_, glm::vec3(0), faded);
        Shaker->SetLocalPosition(shakerRest_ + offset);
    }
    if (shakeTime_ <= 0) Shaker->SetLocalPosition(shakerRest_);
}

HOST_REGISTER_COMPONENT(PathCamera);

}  // namespace game
