/*
 * Sets the local scale from one random draw shared by all three axes, replacing the scale the
 * object had.
 */
#include "combat/BasicBulletScaler.hpp"

#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Transform.hpp"

namespace game {

void BasicBulletScaler::Awake() {
    const float s = random().Range(kMinScale, kMaxScale);
    transform().SetLocalScale(glm::vec3(s));
}

HOST_REGISTER_COMPONENT(BasicBulletScaler);

}  // namespace game
