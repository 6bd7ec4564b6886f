/*
 * Works the angle out from game time rather than adding up steps, so it can't drift. The result
 * replaces the local rotation, including any the object was given in the scene.
 */
#include "decor/PendulumRotator.hpp"

#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"

#include <cmath>

namespace game {

void PendulumRotator::Bind(host::Fields& f) {
    f("Amplitude", Amplitude);
    f("RotateVector", RotateVector);
    f("RandomStart", RandomStart);
}

// The offset is in seconds: with Amplitude 1, 0.25 starts the swing at its 90 degree peak.
void PendulumRotator::Start() { startTime = RandomStart ? random().Range(0.0f, 5.0f) : 0; }

glm::vec3 PendulumRotator::AnglesAt(float gameTime) const {
    return RotateVector * 90.0f * std::sin(Amplitude * (startTime + gameTime) * 2 * kPi);
}

void PendulumRotator::FixedUpdate() { transform().SetLocalRotation(host::math::Euler(AnglesAt(time().time()))); }

HOST_REGISTER_COMPONENT(PendulumRotator);

}  // namespace game
