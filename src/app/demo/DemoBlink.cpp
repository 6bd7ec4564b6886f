/*
 * Blinks a graphic through its alpha alone, leaving the object active and its colour untouched.
 */
#include "app/demo/DemoBlink.hpp"

#include "host/core/Time.hpp"
#include "host/ui/Graphic.hpp"

#include <cmath>

namespace app {

void DemoBlink::Update() {
    auto* graphic = GetComponent<host::Graphic>();
    if (!graphic || Period <= 0) return;
    // At 2.0 s the remainder by 0.9 is 0.2, below 0.6, so it shows; at 2.5 s it is 0.7, so it
    // hides.
    graphic->color.a = std::fmod(time().unscaledTime(), Period) < OnSeconds ? 1.0f : 0.0f;
}

}  // namespace app
