#include "pickups/CollectableCoin.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(CollectableCoin);

}  // namespace game
