#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// A coin, a flying coin bundle or a special-gun pickup: it holds the value the wave
// controller gives it.
class CollectableCoin : public host::Behaviour {
public:
    int Value = 10;

    void Bind(host::Fields& f) override { f("Value", Value); }
    // A new value for the next appearance; -1 asks a gun pickup for a random gun.
    void ResetCoin(int value) { Value = value; }
};

}  // namespace game
