#include "combat/EnemyAnimationControl.hpp"

#include "host/core/Registry.hpp"

namespace game {

void EnemyAnimationControl::Reset() { ++resets_; }

HOST_REGISTER_COMPONENT(EnemyAnimationControl);

}  // namespace game
