#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The panel announcing a collected special gun: a marker the scene data places; it has no
// behaviour of its own.
class SpecialCollected : public host::Behaviour {};

}  // namespace game
