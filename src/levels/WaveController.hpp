#pragma once
#include "host/core/Behaviour.hpp"
#include "pickups/LevelStorage.hpp"

#include <string>
#include <vector>

namespace game {

// One level of the list, as the designers set it.
struct WaveLevel {
    std::string Name;
    bool IsBoss = false;  // a single boss fight
    int Star1Score = 1000;
    int Star2Score = 2000;
    int Star3Score = 4000;
    float Length = 100;  // distance from the start to the finish line
    float Speed = 10;    // distance per second

    void Bind(host::Fields& f) {
        f("Name", Name);
        f("IsBoss", IsBoss);
        f("Star1Score", Star1Score);
        f("Star2Score", Star2Score);
        f("Star3Score", Star3Score);
        f("Length", Length);
        f("Speed", Speed);
    }
};

// Runs a level from its start to its finish and keeps the stage counters. For now a level is
// a stretch of distance flown at the level's speed; the waves, bosses and their scrolling are
// still to come.
class WaveController : public host::Behaviour {
public:
    static WaveController* Instance;

    std::vector<WaveLevel> Levels;

    int CurrentWaveCounter = 0;
    int StageScore = 0;
    int StageCoinCounter = 0;
    int StageEnemyKills = 0;
    int StageBreakableScore = 0;
    int StageComboScore = 0;
    int StageHitCounter = 0;
    float Distance = 0;
    bool MakeUnlockEffect = false;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Clears the stage counters, counts the try and starts the current level.
    void Reset();
    // Stops the running level (leaving it for the map).
    void DisableWave();
    // The finish line is crossed: the record is saved and the level is completed.
    void NextWave();
    // The victory screen shows: the level's best figures are kept.
    void LevelPassed();
    // Null for a level without a record.
    const LevelStorage::LevelDetails* GetLevelDetails(int level) const;

    // The current level, or null when CurrentLevel is outside the list.
    const WaveLevel* CurrentLevel() const;
    bool running() const { return running_; }

private:
    LevelStorage* storage_ = nullptr;
    bool running_ = false;
};

}  // namespace game
