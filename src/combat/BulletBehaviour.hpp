#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The base of the player's projectiles. Minimal for now: the kind the wave controller hides
// when it leaves a level; flight, damage and pools come with the projectiles.
class BulletBehaviour : public host::Behaviour {};

}  // namespace game
