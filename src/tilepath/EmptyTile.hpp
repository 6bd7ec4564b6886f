#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace game {

// A placeholder cell of a tile path, seen only while a level is laid out: its whole object
// is destroyed on creation, so placeholders never reach play.
class EmptyTile : public host::Behaviour {
public:
    host::Color GizmoColor{0, 0, 1, 0.25f};

    void Bind(host::Fields& f) override;
    void Awake() override;
};

}  // namespace game
