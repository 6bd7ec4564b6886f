#pragma once
#include "host/core/Behaviour.hpp"
#include "host/platform/Json.hpp"

#include <cstdint>

namespace game {

// The player's progress counters, kept in memory and written to the store as one JSON text
// under "Savedata_{slot}". Loaded on creation, before anything reads it; saved when asked,
// when the app goes to the background and when it quits. Reading a record is a merge that
// keeps the larger of each value.
class SaveGame : public host::Behaviour {
public:
    static SaveGame* Instance;
    static constexpr const char* SaveSlot = "SvSlot";
    static constexpr const char* SaveDateKey = "SaveDate";

    std::int32_t Money = 0;
    std::int32_t CharactersUnlocked = 0;
    float TimePlayed = 0;
    std::int32_t KillCounter = 0;  // not stored
    std::int32_t TotalKillCounter = 0;
    std::int32_t BossCounter = 0;
    std::int32_t CurrentLevel = 0;  // not stored
    float BestDistance = 0;
    std::int32_t PlaneCounter = 0;
    std::int32_t ResetCounter = 0;  // not stored
    bool TutoActive = false;        // not stored
    std::int64_t SaveTime = -1;     // "SaveDate" as it was before this launch
    std::int32_t Plane1 = 0;
    std::int32_t Plane2 = 0;
    std::int32_t Plane3 = 0;
    std::int32_t Plane4 = 0;
    std::int32_t Consensus = 0;
    float sessionTimer = 0;  // game clock when play time was last added

    void Awake() override;
    void OnDestroy() override;
    // Tells the player, through the game's note, about trouble with the store (progress not
    // being kept, a save found damaged or empty), once for each new problem.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void LoadSave(int id);
    // The twelve stored members in their fixed order.
    host::Json::Value ToJson() const;
    // Merges a record: each field becomes the larger of its value and the member's (0 when
    // missing). With save set, the merged record is written at once.
    void FromJson(const host::Json::Value& json, bool save);
    void SaveStats();
    // Total play time in milliseconds: whole seconds of TimePlayed times 1000.
    std::int64_t GetPlayedTime();

    static std::string RecordKey(int slot);

private:
    void AccountPlayTime();

    int storeProblemsShown_ = 0;
};

}  // namespace game
