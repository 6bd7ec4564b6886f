/*
 * Passes SpeedingValue to the player's SlowDown, then plays the pickup's sound and its reached
 * animation; those two run even when player is null.
 */
#include "tilepath/SlowMo.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "tilepath/Player.hpp"

namespace game {

void SlowMo::Bind(host::Fields& f) {
    PathPickup::Bind(f);
    f("pickupAnimator", pickupAnimator);
    f("SpeedingValue", SpeedingValue);
}

void SlowMo::Activate(Player* player) {
    if (player) player->SlowDown(SpeedingValue, false);
    PlayOwnAudio();
    PlayReached(pickupAnimator);
}

HOST_REGISTER_COMPONENT(SlowMo);

}  // namespace game
