#include "host/ui/CanvasScaler.hpp"

#include "host/core/Registry.hpp"
#include "host/math/Math.hpp"

#include <cmath>

namespace host {

HOST_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    if (!(screen.x > 0 && screen.y > 0 && ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) return 1;
    float match = math::Clamp01(MatchWidthOrHeight);
    float logWidth = std::log2(screen.x / ReferenceResolution.x);
    float logHeight = std::log2(screen.y / ReferenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Bind(Fields& f) {
    f("ReferenceResolution", ReferenceResolution);
    f("MatchWidthOrHeight", MatchWidthOrHeight);
}

}  // namespace host
