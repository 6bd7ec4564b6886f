/*
 * Passes the pickup's Direction to the player that reaches it; the sound plays even when player is
 * null.
 */
#include "tilepath/Rotator.hpp"

#include "host/core/Registry.hpp"
#include "tilepath/Player.hpp"

namespace game {

void Rotator::Bind(host::Fields& f) {
    PathPickup::Bind(f);
    f("Direction", Direction);
}

void Rotator::Activate(Player* player) {
    if (player) player->Rotator(Direction);
    PlayOwnAudio();
}

HOST_REGISTER_COMPONENT(Rotator);

}  // namespace game
