/*
 * Steps the bullet by speed times frame time, so its pace doesn't depend on frame rate, and holds
 * it while the run is paused.
 */
#include "combat/SpreadBullet.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"
#include "run/RunFlags.hpp"

namespace game {

void SpreadBullet::Update() {
    if (RunPaused()) return;
    transform().Translate(glm::vec3(-kSpeed * time().deltaTime(), 0, 0));
}

HOST_REGISTER_COMPONENT(SpreadBullet);

}  // namespace game
