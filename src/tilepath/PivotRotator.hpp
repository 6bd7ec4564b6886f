#pragma once
#include "host/core/Fields.hpp"

#include <glm/vec3.hpp>

namespace host {
class Transform;
}

namespace game {

// One bottom edge of the rolling block: the pivot object the block hangs from while it rolls
// about that edge, the pivot's rotation at the end of the roll (a quarter turn), how far every
// pivot moves after such a roll, and where the pivot sits at a reset.
struct PivotRotator {
    host::Transform* PivotTransform = nullptr;
    glm::vec3 RotateAround{0};  // Euler degrees
    glm::vec3 Move{0};
    glm::vec3 StartPosition{0};

    void Bind(host::Fields& f) {
        f("PivotTransform", PivotTransform);
        f("RotateAround", RotateAround);
        f("Move", Move);
        f("StartPosition", StartPosition);
    }
};

}  // namespace game
