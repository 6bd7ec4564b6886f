#include "pickups/Block.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(Block);

}  // namespace game
