#pragma once
#include "tilepath/PathPickup.hpp"

namespace game {

// Raises the rolling block's score multiplier by Amount - 1 for the next ten rolls over ground.
class Multiplier : public PathPickup {
public:
    static constexpr int kRolls = 10;

    host::Animator* pickUpAnimator = nullptr;
    int Amount = 2;

    void Bind(host::Fields& f) override;

protected:
    void Activate(Player* player) override;
};

}  // namespace game
