#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

#include <cstdint>

namespace game {

// Replaces the colliders of a grid of tiles by one box per unbroken run of tiles along +x.
// The grid starts at the combiner's position: RowTileCount cells along x in each of
// ColTileCount columns along z, one unit apart. A tile tagged "ARC" keeps its own collider
// and splits the run it stands in.
class ColliderCombiner : public host::Behaviour {
public:
    static constexpr float TileWidth = 1;
    static constexpr float kRayLength = 200;
    static constexpr float kDebugRaySeconds = 10;

    std::uint32_t layerMask = 0xffffffffu;
    int RowTileCount = 40;
    int ColTileCount = 12;
    glm::vec3 RayDir{0, 1, 0};

    void Bind(host::Fields& f) override;

    // Runs the merge over the grid (a level-building action).
    void GenerateColliders();
    // Adds one box collider covering min..max (world) to the tile object, stretching along +x
    // from it; adds a kinematic body first when the object has none.
    void CreateCollider(host::GameObject& tileObject, const glm::vec3& min, const glm::vec3& max);
};

}  // namespace game
