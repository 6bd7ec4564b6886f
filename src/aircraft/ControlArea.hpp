#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The touch area and gun buttons of the in-game layout. Steering and double taps are
// still to come.
class ControlArea : public host::Behaviour {};

}  // namespace game
