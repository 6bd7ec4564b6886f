/*
 * Registers the component; its empty Activate override sits in the header.
 */
#include "tilepath/TeleportTarget.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(TeleportTarget);

}  // namespace game
