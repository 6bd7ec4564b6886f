/*
 * Looks up the camera follower afresh on each call and keeps only the vertical part of the
 * projected point.
 */
#include "combat/ScreenCheck.hpp"

#include "aircraft/Follow.hpp"
#include "host/render/Camera.hpp"

namespace game {

float ScreenCheck::ViewportHeight(const glm::vec3& world) {
    const Follow* follow = Follow::Instance;
    if (!follow || !follow->MainCamera) return 0.5f;
    return follow->MainCamera->WorldToViewportPoint(world).y;
}

}  // namespace game
