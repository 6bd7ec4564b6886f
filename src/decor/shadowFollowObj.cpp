/*
 * Takes the world rotation once in Start and, in LateUpdate, writes it back or copies Parent's
 * position; rotateOnly wins, and a null Parent moves nothing.
 */
#include "decor/shadowFollowObj.hpp"

#include "host/core/Registry.hpp"

namespace game {

void shadowFollowObj::Bind(host::Fields& f) {
    f("Parent", Parent);
    f("rotateOnly", rotateOnly);
}

void shadowFollowObj::Start() { rotation_ = transform().rotation(); }

void shadowFollowObj::LateUpdate() {
    if (rotateOnly) {
        transform().SetRotation(rotation_);
    } else if (Parent) {
        transform().SetPosition(Parent->transform().position());
    }
}

HOST_REGISTER_COMPONENT(shadowFollowObj);

}  // namespace game
