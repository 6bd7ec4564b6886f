#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"
#include "run/RoundRobinPool.hpp"

#include <glm/vec3.hpp>
#include <vector>

namespace host {
class AudioSource;
}

namespace game {

class EnemyBase;

// Drops coins from a pool of 20 copies of the coin template, used in turn (with more in play
// the oldest is taken over). A dropped coin pops out: it rises and grows, falls back to its
// resting height, and only then can it be collected. Its value grows every five levels. The
// spawner also holds the enemy-hit sound the health bars copy.
class ObjectSpawner : public host::Behaviour {
public:
    static ObjectSpawner* Instance;
    static constexpr int kPoolSize = 20;
    static constexpr float kRiseHeight = 3.3f;
    static constexpr float kRestHeight = 0.82f;
    static constexpr float kPopRate = 3;  // the pop's clock runs three times the frame time

    host::TemplateRef Collectable;
    host::AudioSource* EnemyHitAudio = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // One coin at the enemy object's own position, parented to the enemy's wave.
    void ShootCoin(const EnemyBase& enemy);
    // One coin at a world position under setParent (a scene root when null); nothing while
    // the run is paused.
    void ShootCoin(glm::vec3 position, host::Transform* setParent);
    // A dropped coin's value on a level: 5 on levels 0 to 4, 10 on 5 to 9, and so on.
    static int CoinValue(int level) { return 5 * (level / 5) + 5; }

    // Coins dropped since creation.
    int shots() const { return shots_; }
    const std::vector<host::GameObject*>& coins() const { return spawnShooters_.items(); }

private:
    host::Sequence Pop(host::GameObject* coin);

    RoundRobinPool spawnShooters_;
    std::vector<host::SequenceHandle> pops_;  // the pop of each pool slot
    int shots_ = 0;
};

}  // namespace game
