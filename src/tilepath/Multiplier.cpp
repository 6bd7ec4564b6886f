#include "tilepath/Multiplier.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "tilepath/Player.hpp"

namespace game {

void Multiplier::Bind(host::Fields& f) {
    PathPickup::Bind(f);
    f("pickUpAnimator", pickUpAnimator);
    f("Amount", Amount);
}

void Multiplier::Activate(Player* player) {
    if (player) {
        player->MultiplierCounter = kRolls;
        ++player->MultipliersInOneRun;
        player->MultiplierValue = Amount + player->MultiplierValue - 1;
    }
    PlayOwnAudio();
    PlayReached(pickUpAnimator);
}

HOST_REGISTER_COMPONENT(Multiplier);

}  // namespace game
