#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"

#include <vector>

namespace game {

// Special-weapon boxes during a boss fight: five hidden copies of the box template are made
// at start; every 10 to 30 s (RandomTimerMin to RandomTimerMax) the next one is put ahead of
// the plane at a random lateral place and shown, and the box drifts to the plane by itself.
// At most five are released between two resets. The clock holds while the run is paused.
class BossWeaponGenerator : public host::Behaviour {
public:
    static constexpr int kBoxCount = 5;
    static constexpr float kAheadX = 33;        // where a box appears on a portrait screen
    static constexpr float kAheadXFlat = 25;    // and where the camera ratio is not positive
    static constexpr float kLateralRange = 7;

    host::TemplateRef SpecialWeaponBoxTemplate;
    float RandomTimerMin = 10;
    float RandomTimerMax = 30;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    // Every box hidden, the first one next, a new wait drawn. The wave controller calls it
    // when a boss level starts.
    void Reset();

    const std::vector<host::GameObject*>& spawnShooters() const { return spawnShooters_; }
    float timer() const { return timer_; }
    int index() const { return index_; }

private:
    float DrawTimer();

    std::vector<host::GameObject*> spawnShooters_;
    float timer_ = 0;
    int index_ = 0;
};

}  // namespace game
