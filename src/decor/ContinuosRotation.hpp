#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

// Turns its object by rotationVector degrees about its own axes every frame (a per-frame
// amount, not scaled by the frame time). SetTargetRotation blends the spin toward a new
// vector at RotatingSpeedMultiplier per second. It stands still during the time freeze
// unless rotateOnlyOnPlayerMove is set.
class ContinuosRotation : public host::Behaviour {
public:
    bool rotateOnlyOnPlayerMove = false;
    glm::vec3 rotationVector{0};
    float RotatingSpeedMultiplier = 1;
    glm::vec3 lerpToVector{0};
    float lerpTimer = 1;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    void SetTargetRotation(float x, float y, float z, float overrideSpeed);
};

}  // namespace game
