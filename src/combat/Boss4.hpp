#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
}

namespace game {

class EnemyBase;

// A boss that regenerates: 50 s after it is shown, and every 40 s after that, a boss at 75
// health or less heals 1 health a frame until it is above 75; a boss above 75 at that moment
// waits for the next time. It holds while the run is paused or time is frozen, and each time
// it is shown (a new try) the first regeneration is 50 s away again.
class Boss4 : public host::Behaviour {
public:
    static constexpr float kFirstRegen = 50;
    static constexpr float kRegenInterval = 40;
    static constexpr float kRegenBelow = 75;  // heals while health is at most this
    static constexpr const char* kRegenState = "Boss4Regen";

    float timeToRegen = kFirstRegen;
    bool regenDone = false;  // set while regenerating
    EnemyBase* boss = nullptr;
    host::Animator* animator = nullptr;

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
