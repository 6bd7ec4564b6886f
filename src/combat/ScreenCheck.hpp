#pragma once
#include <glm/vec3.hpp>

namespace game {

// Where a world point sits on the screen, by the main camera of the camera follower.
class ScreenCheck {
public:
    // The point's y in the main camera's viewport: 0 at the bottom edge, 1 at the top edge,
    // more beyond it. Without a camera every point counts as mid-screen (0.5).
    static float ViewportHeight(const glm::vec3& world);
};

}  // namespace game
