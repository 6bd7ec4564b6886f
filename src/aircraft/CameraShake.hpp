#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

// Shakes the camera it sits on about its resting place. A running shake is never replaced;
// it fades out over its length, which is at most kMaxShakeTime.
class CameraShake : public host::Behaviour {
public:
    static CameraShake* Instance;
    static constexpr float kMaxShakeTime = 1.5f;

    glm::vec3 ShakeVector{0};  // amplitude per axis
    float ShakeTime = 0;       // time left
    float ShakeTimeMax = 0;    // length of the current shake
    // Callers that start a shake by writing the three fields above do so only while this is false.
    bool shaking() const { return ShakeTime > 0; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Ignored while a shake runs.
    void StartShake(float time, const glm::vec3& vector);

    const glm::vec3& restPosition() const { return restPosition_; }

private:
    glm::vec3 restPosition_{0};
    glm::vec3 offset_{0};
};

}  // namespace game
