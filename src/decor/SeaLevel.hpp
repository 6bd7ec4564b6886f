#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Holds its object at a world height while its parent moves: a shadow carried by a plane
// stays on the sea when the plane climbs or dives, and follows it across.
class SeaLevel : public host::Behaviour {
public:
    float Height = 0;  // world y

    void Bind(host::Fields& f) override;
    void LateUpdate() override;
};

}  // namespace game
