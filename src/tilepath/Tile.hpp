#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// One walkable tile of a tile path. The rolling block records the tile it stands on through
// this marker, and teleports aim at the tile that encloses their target. A box collider on
// the tile's own object is removed on creation: merged colliders (ColliderCombiner) or the
// collider of a child carry the ground instead.
class Tile : public host::Behaviour {
public:
    int TileID = 0;
    int ItemID = 0;

    void Bind(host::Fields& f) override;
    void Awake() override;
};

}  // namespace game
