#include "aircraft/ControlArea.hpp"

#include "host/core/Registry.hpp"

namespace game {

HOST_REGISTER_COMPONENT(ControlArea);

}  // namespace game
