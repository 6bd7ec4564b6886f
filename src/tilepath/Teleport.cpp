/*
 * Keeps a world position to send the player to, worked out from the tile that encloses TargetTile.
 * It is refreshed on enable, on reset and when Connect finds a target by tile name; Activate
 * passes on the stored value, so a tile that moves in between is not followed.
 */
#include "tilepath/Teleport.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "tilepath/Player.hpp"
#include "tilepath/TeleportTarget.hpp"
#include "tilepath/Tile.hpp"

namespace game {

namespace {
// The tile that encloses the target's parent object.
const Tile* TileOf(const TeleportTarget& t) {
    // The search starts at the parent, so a target without one has no tile.
    const host::Transform* parent = t.transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Tile>(true) : nullptr;
}
}  // namespace

void Teleport::Bind(host::Fields& f) {
    PathPickup::Bind(f);
    f("TargetTile", TargetTile);
    f("targetTileID", targetTileID);
}

void Teleport::OnEnable() { AimAtTarget(); }

void Teleport::Reset() {
    PathPickup::Reset();
    if (TargetTile) AimAtTarget();
}

void Teleport::AimAtTarget() {
    if (!TargetTile) return;
    const Tile* tile = TileOf(*TargetTile);
    if (!tile) {
        log().Info("Teleport on '{}': its target is not under a Tile", gameObject().name());
        return;
    }
    const glm::vec3 p = tile->transform().position();
    target = {p.x, kTargetY, p.z};
}

std::string Teleport::GetTarget() const {
    const Tile* tile = TargetTile ? TileOf(*TargetTile) : nullptr;
    return tile ? tile->gameObject().name() : std::string();
}

void Teleport::Connect(host::Transform& levelRoot) {
    // An empty id, an unknown tile or a tile without a TeleportTarget leaves the present target
    // unchanged.
    if (targetTileID.empty()) return;
    host::Transform* tile = levelRoot.Find(targetTileID);
    if (!tile) return;
    if (TeleportTarget* found = tile->gameObject().GetComponentInChildren<TeleportTarget>(true)) {
        TargetTile = found;
        AimAtTarget();
    }
}

void Teleport::Activate(Player* player) {
    if (player) player->Teleport(target);
    PlayOwnAudio();
}

HOST_REGISTER_COMPONENT(Teleport);

}  // namespace game
