#include "tilepath/EmptyTile.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"

namespace game {

void EmptyTile::Bind(host::Fields& f) { f("GizmoColor", GizmoColor); }

void EmptyTile::Awake() { host::DestroyImmediate(gameObject()); }

HOST_REGISTER_COMPONENT(EmptyTile);

}  // namespace game
