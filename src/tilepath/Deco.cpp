#include "tilepath/Deco.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(Deco);

}  // namespace game
