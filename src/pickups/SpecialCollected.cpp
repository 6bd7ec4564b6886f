#include "pickups/SpecialCollected.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(SpecialCollected);

}  // namespace game
