/*
 * Stamps each ray with an expiry time on the game clock and drops those that are due in EndFrame.
 */
#include "host/render/DebugRays.hpp"

#include <algorithm>

namespace host {

void DebugRays::DrawRay(const glm::vec3& origin, const glm::vec3& direction, Color color, float duration) {
    // A negative duration counts as 0; such a ray expires now, and the <= in EndFrame removes it.
    rays_.push_back({origin, direction, color, engine_.time().time() + std::max(duration, 0.0f)});
}

void DebugRays::EndFrame() {
    const float now = engine_.time().time();
    std::erase_if(rays_, [now](const Ray& r) { return r.expires <= now; });
}

}  // namespace host
