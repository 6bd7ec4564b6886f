/*
 * Binds a tile's two ids and, on Awake, immediately destroys a box collider found on the tile's
 * own object.
 */
#include "tilepath/Tile.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/physics/BoxCollider.hpp"

namespace game {

void Tile::Bind(host::Fields& f) {
    f("TileID", TileID);
    f("ItemID", ItemID);
}

void Tile::Awake() {
    if (host::BoxCollider* own = GetComponent<host::BoxCollider>()) host::DestroyImmediate(*own);
}

HOST_REGISTER_COMPONENT(Tile);

}  // namespace game
