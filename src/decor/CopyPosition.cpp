/*
 * Copies position alone each frame, leaving rotation and scale as they are; without a target the
 * object stays put.
 */
#include "decor/CopyPosition.hpp"

#include "host/core/Registry.hpp"

namespace game {

void CopyPosition::Bind(host::Fields& f) { f("objectToFollow", objectToFollow); }

void CopyPosition::Update() {
    if (objectToFollow) transform().SetPosition(objectToFollow->transform().position());
}

HOST_REGISTER_COMPONENT(CopyPosition);

}  // namespace game
