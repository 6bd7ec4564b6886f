#pragma once
#include "host/core/Behaviour.hpp"
#include "host/physics/PhysicsWorld.hpp"

#include <glm/vec3.hpp>

namespace game {

// An enemy's fixed beam. Every physics step (unless the run is paused) it casts a ray along
// its object's down axis: the beam graphic is stretched to what the ray meets, the impact
// effect sits there, and the plane takes a hit whenever the beam touches it (how often that
// costs a heart is the shooter's rule).
class Laser : public host::Behaviour {
public:
    // Every layer but the one set aside for things rays pass through.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    host::GameObject* laserLine = nullptr;
    host::GameObject* endEffect = nullptr;
    float laserLenght = 60;
    glm::vec3 laserScale{1};
    host::RaycastHit hitProperty;

    void Bind(host::Fields& f) override;
    void FixedUpdate() override;
};

}  // namespace game
