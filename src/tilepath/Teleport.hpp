#pragma once
#include "tilepath/PathPickup.hpp"

#include <glm/vec3.hpp>

#include <string>

namespace game {

class TeleportTarget;

// Sends the rolling block to the tile of its TeleportTarget when its next roll begins.
class Teleport : public PathPickup {
public:
    static constexpr float kTargetY = 0.8f;

    TeleportTarget* TargetTile = nullptr;
    std::string targetTileID;  // name of the target's tile, for Connect
    glm::vec3 target{0};

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void Reset() override;

    // The name of the tile that holds the target, or empty.
    std::string GetTarget() const;
    void SetObjectTile(std::string tile) { targetTileID = std::move(tile); }
    // Finds the target under the tile named targetTileID among levelRoot's children.
    void Connect(host::Transform& levelRoot);

protected:
    void Activate(Player* player) override;

private:
    void AimAtTarget();
};

}  // namespace game
