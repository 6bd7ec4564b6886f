/*
 * Takes visibility from the sign of a sine of game time, with no phase of its own, so blinkers
 * with equal intervals switch together.
 */
#include "decor/Blink.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/Graphic.hpp"

#include <cmath>

namespace game {

void Blink::Bind(host::Fields& f) {
    f("BlinkRenderer", BlinkRenderer);
    f("BlinkInterval", BlinkInterval);
}

void Blink::FixedUpdate() {
    if (BlinkRenderer) BlinkRenderer->SetEnabled(std::sin(time().time() * BlinkInterval) >= 0);
}

HOST_REGISTER_COMPONENT(Blink);

}  // namespace game
