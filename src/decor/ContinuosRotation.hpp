#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

// A spinning prop: turns its object by rotationVector degrees about its own axes every
// frame (per frame, not per second). SetTargetRotation blends the spin towards another one.
// It stands still during the time freeze unless rotateOnlyOnPlayerMove is set.
class ContinuosRotation : public host::Behaviour {
public:
    bool rotateOnlyOnPlayerMove = false;
    glm::vec3 rotationVector{0};
    float RotatingSpeedMultiplier = 1;
    glm::vec3 lerpToVector{0};
    float lerpTimer = 0;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    // Blends the spin towards (x, y, z) degrees per frame at this speed.
    void SetTargetRotation(float x, float y, float z, float overrideSpeed);
};

}  // namespace game
