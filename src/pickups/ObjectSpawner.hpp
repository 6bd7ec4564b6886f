#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"
#include "run/RoundRobinPool.hpp"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

class EnemyBase;

// Drops coins from a pool of 20 copies of the coin template, used in turn. A dropped coin
// appears at once at full size.
class ObjectSpawner : public host::Behaviour {
public:
    static ObjectSpawner* Instance;
    static constexpr int kPoolSize = 20;

    host::TemplateRef Collectable;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // One coin at the enemy object's own position, parented to the enemy's wave.
    void ShootCoin(const EnemyBase& enemy);
    // One coin at a world position under setParent (a scene root when null); nothing while
    // the run is paused.
    void ShootCoin(glm::vec3 position, host::Transform* setParent);

    // Coins dropped since creation.
    int shots() const { return shots_; }
    const std::vector<host::GameObject*>& coins() const { return spawnShooters_.items(); }

private:
    RoundRobinPool spawnShooters_;
    int shots_ = 0;
};

}  // namespace game
