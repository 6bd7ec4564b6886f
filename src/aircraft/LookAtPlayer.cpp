/*
 * Points its object at the player's current Ship, read afresh each frame so that a change of plane
 * is picked up at once.
 */
#include "aircraft/LookAtPlayer.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/core/Registry.hpp"
#include "run/RunFlags.hpp"

namespace game {

HOST_REGISTER_COMPONENT(LookAtPlayer);

void LookAtPlayer::Update() {
    if (RunPaused()) return;
    const PlayerRoot* player = PlayerRoot::Instance;
    if (!player || !player->Ship) return;
    transform().LookAt(*player->Ship);
}

}  // namespace game
