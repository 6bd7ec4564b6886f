#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Turns its object to face the plane every frame, except while the run is paused.
class LookAtPlayer : public host::Behaviour {
public:
    void Update() override;
};

}  // namespace game
