#pragma once
#include "host/core/Engine.hpp"

#include <vector>

namespace game {

class EnemyBase;

// The enemies that are shown and enabled now, kept by the enemies themselves as they are
// shown and hidden, so that a missile looking for a target walks a short list instead of
// searching the level's objects. One per engine (engine.Get<EnemyRoster>()).
class EnemyRoster final : public host::EngineModule {
public:
    static constexpr std::size_t kCapacity = 512;

    explicit EnemyRoster(host::Engine&) { enemies_.reserve(kCapacity); }

    void Add(EnemyBase& enemy);
    void Remove(EnemyBase& enemy);
    const std::vector<EnemyBase*>& enemies() const { return enemies_; }

private:
    std::vector<EnemyBase*> enemies_;
};

}  // namespace game
