#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace game {

// The colour in which a level editor draws a ground collider. It does nothing in play.
class GroundGizmos : public host::Behaviour {
public:
    host::Color GizmoColor{0, 0, 1, 0.25f};

    void Bind(host::Fields& f) override { f("GizmoColor", GizmoColor); }
};

}  // namespace game
