#include "tilepath/GroundGizmos.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(GroundGizmos);

}  // namespace game
