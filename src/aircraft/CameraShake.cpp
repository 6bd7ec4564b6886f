/*
 * Jitters the object's local position around the one recorded in Awake. StartShake or direct
 * writes to the public fields begin a shake, and Update counts it down.
 */
#include "aircraft/CameraShake.hpp"

#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"

#include <algorithm>

namespace game {

CameraShake* CameraShake::Instance = nullptr;

HOST_REGISTER_COMPONENT(CameraShake);

void CameraShake::Awake() {
    Instance = this;
    restPosition_ = transform().localPosition();
}

void CameraShake::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraShake::StartShake(float time, const glm::vec3& vector) {
    if (ShakeTime > 0) return;
    ShakeTime = std::min(time, kMaxShakeTime);
    ShakeTimeMax = ShakeTime;
    ShakeVector = vector;
}

void CameraShake::Update() {
    if (ShakeTime > 0) {
        ShakeTime -= time().deltaTime();
        offset_ = random().insideUnitSphere() * ShakeVector;
        // With 0.3 of 1.2 seconds left, faded is 0.75 and a quarter of the random offset remains.
        const float faded = ShakeTimeMax > 0 ? (ShakeTimeMax - ShakeTime) / ShakeTimeMax : 1.0f;
        offset_ = host::math::Lerp(offset_, glm::vec3(0), faded);
        transform().SetLocalPosition(restPosition_ + offset_);
    }
    // Also runs on the shake's last frame, so no offset is left behind.
    if (ShakeTime <= 0) transform().SetLocalPosition(restPosition_);
}

}  // namespace game
