#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

// A swinging prop: its local rotation is RotateVector × 90 × sin(Amplitude × (startTime +
// game time) × 2π) degrees, so (0, 0, 1) swings ±90° about z, Amplitude times a second.
// RandomStart puts each one at a random point of its swing.
class PendulumRotator : public host::Behaviour {
public:
    static constexpr float kPi = 3.1415927f;

    float Amplitude = 1;
    glm::vec3 RotateVector{0, 0, 1};
    bool RandomStart = false;
    float startTime = 0;

    void Bind(host::Fields& f) override;
    void Start() override;
    void FixedUpdate() override;

    // The Euler angles, degrees, at a game time.
    glm::vec3 AnglesAt(float gameTime) const;
};

}  // namespace game
