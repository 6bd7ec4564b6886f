#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Kills, with its rewards, any living enemy whose collider it touches.
class DestroyOnContact : public host::Behaviour {
public:
    void OnTriggerEnter(host::Collider& col) override;
};

}  // namespace game
