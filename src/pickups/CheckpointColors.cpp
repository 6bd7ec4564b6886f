/*
 * Registers the colour theme list as a component without runtime logic.
 */
#include "pickups/CheckpointColors.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(CheckpointColors);

}  // namespace game
