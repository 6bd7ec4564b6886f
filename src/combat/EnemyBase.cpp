#include "combat/EnemyBase.hpp"

#include "host/core/Registry.hpp"

namespace game {

void EnemyBase::Reset() { ++resets_; }

HOST_REGISTER_COMPONENT(EnemyBase);

}  // namespace game
