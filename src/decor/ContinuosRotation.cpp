/*
 * Turns the object each frame by a stored vector, which SetTargetRotation makes drift toward a new
 * one.
 */
#include "decor/ContinuosRotation.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "run/RunFlags.hpp"

namespace game {

void ContinuosRotation::Bind(host::Fields& f) {
    f("rotateOnlyOnPlayerMove", rotateOnlyOnPlayerMove);
    f("rotationVector", rotationVector);
    f("RotatingSpeedMultiplier", RotatingSpeedMultiplier);
}

void ContinuosRotation::Start() {
    lerpToVector = rotationVector;
    // A timer at 1 means no blend is running.
    lerpTimer = 1;
}

void ContinuosRotation::Update() {
    if (BoomTime() && !rotateOnlyOnPlayerMove) return;
    transform().Rotate(rotationVector, host::Space::Self);
    if (lerpTimer < 1) {
        lerpTimer += time().deltaTime() * RotatingSpeedMultiplier;
        // Each blend starts from the last result, so it closes in faster than a straight ramp:
        // from 0 toward 10, timer values 0.1 and 0.2 give 1, then 2.8.
        rotationVector = host::math::Lerp(rotationVector, lerpToVector, lerpTimer);
    }
}

// Call this after Start, which would otherwise overwrite the target and the timer.
void ContinuosRotation::SetTargetRotation(float x, float y, float z, float overrideSpeed) {
    lerpToVector = {x, y, z};
    lerpTimer = 0;
    RotatingSpeedMultiplier = overrideSpeed;
}

HOST_REGISTER_COMPONENT(ContinuosRotation);

}  // namespace game
