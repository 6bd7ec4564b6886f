#include "combat/BossWeaponGenerator.hpp"

#include "host/core/Registry.hpp"

namespace game {

void BossWeaponGenerator::Reset() { ++resets_; }

HOST_REGISTER_COMPONENT(BossWeaponGenerator);

}  // namespace game
