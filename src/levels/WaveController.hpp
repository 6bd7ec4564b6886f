#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"
#include "host/platform/Json.hpp"
#include "levels/WaveLevel.hpp"
#include "pickups/LevelStorage.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace host {
class AudioSource;
}

namespace game {

class CollectableCoin;
class EndlessColorChanger;

// Runs one level at a time, on the root object under which the levels' waves lie. The levels
// of the level list are read with their settings at Awake; a level's waves are built under
// this object the first time the level opens, and kept for the next tries.
// Starts the current level's waves one after the other (each scrolling wave starts the next
// when it crosses x = 0), slides a boss wave in, grows the flown distance, drops a flying
// coin bundle now and then, keeps the stage counters the other parts feed, ends a boss level
// when the boss dies, counts tries, sends the completion event and hands the figures of a
// passed level to the level records on the same object.
class WaveController : public host::Behaviour {
public:
    static WaveController* Instance;
    static constexpr float DistanceSpeed = 0.75f;
    static constexpr float WaveAppearTime = 4.0f;     // a boss wave's slide-in
    static constexpr float BossSlideWait = 1.2f;      // before the slide-in starts
    static constexpr float WaveStartX = 15.5f;        // where a sliding or first wave begins
    static constexpr float GoalX = 26.0f;             // the goal's place on the last wave
    static constexpr int WaveCheckpointUnits = 33;    // distance of four waves
    static constexpr float PlaneDistanceScale = 0.25f;
    static constexpr float PlaneDistanceStep = 60;    // between planes beyond the table
    static constexpr float DefaultItemsValue = 30;    // the items upgrade value when there is no gun controller
    // Waves scroll at Speed while the distance grows by Speed / 3.25 × DistanceSpeed: this
    // many units of wave travel make one unit of distance.
    static constexpr float kTravelPerDistance = 3.25f / DistanceSpeed;

    host::GameObject* GoalTrigger = nullptr;  // the finish line of a boss-less level
    host::TemplateRef GoalTemplate{"GoalLine"};  // spawned when no GoalTrigger is set
    bool BossMode = false;
    host::TemplateRef FlyingCoinTemplate{"FlyingCoin"};
    host::TemplateRef GunPickupTemplate{"GunPickup"};
    std::vector<WaveLevel> Levels;
    // A level list in content/levels (without ".json"); its levels follow those of the scene.
    // Empty: only the scene's levels.
    static constexpr const char* kDefaultLevelList = "levels";
    std::string LevelList = kDefaultLevelList;
    std::vector<int> CheckpointDistances;  // built on creation from the wave counts: distance at the end of each level
    std::vector<float> PlaneDistances;     // designer values, scaled by 0.25 on creation
    host::GameObject* PlaneDistanceObj = nullptr;
    host::AudioSource* WaveAudio = nullptr;
    host::AudioSource* BossAudio = nullptr;
    float Speed = 3.5f;
    float Distance = 0;  // flown distance, continuous across levels

    int StageScore = 0;
    int StageBreakableScore = 0;
    int StageEnemyKills = 0;
    int StageComboScore = 0;
    int StageHitCounter = 0;
    int StageCoinCounter = 0;
    bool MakeUnlockEffect = false;  // a level was passed for the first time; the map clears it
    int CurrentWaveCounter = 0;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Prepares the current level (SaveGame::CurrentLevel) for a new try and starts its
    // first wave or its boss.
    void Reset();
    // Starts wave CurrentWaveCounter of the current level; in boss mode, completes the level.
    void NextWave();
    void StartBoss();
    // The victory screen shows: records, completion event, waves reset.
    void LevelPassed();
    // Hides the current wave and every shown player projectile.
    void DisableWave();

    LevelStorage::LevelDetails* GetLevelDetails(int i) const;
    int GetCurrentDistance() const;  // at the start of the current level
    int GetTargetDistance() const;   // at the end of the current level
    int GetPlaneDistance() const;    // where the next plane is earned
    host::Json::Value ToJson();
    void FromJson(const host::Json::Value& data);

    // The current level, or null when SaveGame::CurrentLevel is outside the list.
    const WaveLevel* CurrentLevel() const;
    int currentLevelNumber() const;
    // A try is under way: from Reset until the level is passed or left.
    bool running() const { return running_; }
    WaveDetails* currentWave() const { return currentWave_; }
    float coinTimer() const { return coinTimer_; }
    host::GameObject* flyingCoin() const { return flyingCoin_; }
    host::GameObject* flyingGun() const { return flyingGun_; }
    // The name and details of the level-completed analytics event.
    std::string CompletedEventName() const;
    host::Json::Value CompletedEventDetails() const;
    // The camera follower's screen ratio (from the screen when there is no follower): 1 on a
    // 16:9 portrait screen, more on taller ones.
    float ScreenRatio() const;

private:
    // Builds the current level's waves when they are still pending (a level of the list opens
    // for the first time) and sets them up hidden, as Start does for the scene's waves.
    void BuildCurrentLevel();
    void CompleteBossLevel();
    // Puts the plane-distance marker on the wave just started, where the plane will meet it
    // as the distance reaches GetPlaneDistance(), when that falls within the wave's stretch
    // (from the plane to twice the wave's start ahead).
    void PlacePlaneMarker(WaveDetails& wave);
    void SendCompletedEvent();
    void ResetShownWaves();
    void UpdateRandomObjects();
    glm::vec3 SlideOrigin() const;
    host::Sequence SlideIn(float waitBeforeStart);
    int StoredTries() const;
    // CheckpointDistances[level], the last entry beyond the list, 0 without levels.
    int CheckpointAt(int level) const;
    static std::string TriesKey(int level);

    LevelStorage* storage_ = nullptr;
    EndlessColorChanger* colorChanger_ = nullptr;
    WaveDetails* currentWave_ = nullptr;
    std::vector<WaveDetails*> shownWaves_;  // reused at every reset
    host::GameObject* flyingCoin_ = nullptr;
    host::GameObject* flyingGun_ = nullptr;
    float coinTimer_ = -1;
    bool firstWaveDone_ = false;
    bool running_ = false;
};

}  // namespace game
