#include "combat/BulletBehaviour.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(BulletBehaviour);

}  // namespace game
