#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The panel announcing a collected special gun. Its showing and texts are still to come.
class SpecialCollected : public host::Behaviour {};

}  // namespace game
