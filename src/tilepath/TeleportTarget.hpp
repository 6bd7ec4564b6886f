#pragma once
#include "tilepath/PathPickup.hpp"

namespace game {

// Where a teleport sends the rolling block: it marks its tile and only takes note of the
// block's arrival.
class TeleportTarget : public PathPickup {
protected:
    void Activate(Player*) override {}
};

}  // namespace game
