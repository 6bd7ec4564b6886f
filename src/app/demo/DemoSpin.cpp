/*
 * Turns an object by a frame-time-scaled angle: 45 degrees a second over 0.02 s is 0.9 degrees.
 */
#include "app/demo/DemoSpin.hpp"

#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"

namespace app {

void DemoSpin::Update() { transform().Rotate({0, 1, 0}, DegreesPerSecond * time().deltaTime(), host::Space::World); }

}  // namespace app
