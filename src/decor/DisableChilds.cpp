/*
 * Acts once, so children added or shown after the start are not hidden.
 */
#include "decor/DisableChilds.hpp"

#include "host/core/Registry.hpp"

namespace game {

void DisableChilds::Start() {
    for (host::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(DisableChilds);

}  // namespace game
