#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The trigger of an explosion: an ordinary enemy it touches dies outright, one marked
// ExplosionTakesHealth loses 51 health, and a boss loses 30 through its "ENEMY" hull.
class ExplosionKiller : public host::Behaviour {
public:
    static constexpr float kExplosionDamage = 51;
    static constexpr float kBossDamage = 30;

    void OnTriggerEnter(host::Collider& col) override;
};

}  // namespace game
