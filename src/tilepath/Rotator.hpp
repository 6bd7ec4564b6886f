#pragma once
#include "tilepath/PathPickup.hpp"

namespace game {

// Turns the rolling block: its next roll goes about pivot Direction (0-3), and taps cannot
// switch direction for two rolls.
class Rotator : public PathPickup {
public:
    int Direction = 0;

    void Bind(host::Fields& f) override;

protected:
    void Activate(Player* player) override;
};

}  // namespace game
