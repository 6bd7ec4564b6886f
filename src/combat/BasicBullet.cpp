/*
 * Moves the bullet after the shared base update, 0.3 units in a 0.02 s frame; a pause or an
 * earlier hit skips both.
 */
#include "combat/BasicBullet.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"
#include "run/RunFlags.hpp"

namespace game {

void BasicBullet::Update() {
    if (RunPaused() || Hit) return;
    BaseUpdate();
    transform().Translate(glm::vec3(0, 0, -kSpeed * time().deltaTime()));
}

HOST_REGISTER_COMPONENT(BasicBullet);

}  // namespace game
