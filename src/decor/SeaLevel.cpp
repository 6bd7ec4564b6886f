/*
 * Corrects world y in LateUpdate, after the frame's Update moves, and leaves x and z to the
 * parent.
 */
#include "decor/SeaLevel.hpp"

#include "host/core/Registry.hpp"

namespace game {

void SeaLevel::Bind(host::Fields& f) { f("Height", Height); }

void SeaLevel::LateUpdate() {
    glm::vec3 p = transform().position();
    if (p.y == Height) return;
    p.y = Height;
    transform().SetPosition(p);
}

HOST_REGISTER_COMPONENT(SeaLevel);

}  // namespace game
