#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {
class Camera;
class Transform;
}  // namespace host

namespace game {

// The tile path's camera rig: eases after the rolling block across the ground (its height
// stays, so a fall is seen from above) and shakes its camera on request. A slower follow set
// by a teleport eases back to the normal speed.
class PathCamera : public host::Behaviour {
public:
    static constexpr float NormalSpeed = 15;
    static constexpr float kSpeedRecovery = 5;  // follow speed regained a second
    static constexpr float kMaxShakeTime = 1.5f;

    host::Transform* Target = nullptr;
    host::Transform* Shaker = nullptr;  // the child that holds the camera
    host::Camera* View = nullptr;
    glm::vec3 Offset{0};
    float speed = NormalSpeed;

    void Bind(host::Fields& f) override;
    void Start() override;
    void LateUpdate() override;

    void SpeedUp(float setSpeed) { speed = setSpeed; }
    // Ignored while a shake runs; at most kMaxShakeTime long.
    void StartShake(float time, const glm::vec3& vector);
    bool shaking() const { return shakeTime_ > 0; }
    // Puts the rig over the target at once.
    void Snap();

private:
    glm::vec3 Desired() const;

    glm::vec3 shakeVector_{0};
    float shakeTime_ = 0;
    float shakeTimeMax_ = 0;
    glm::vec3 shakerRest_{0};
};

}  // namespace game
