#pragma once
#include "host/core/Behaviour.hpp"
#include "host/platform/Json.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The best figures of every level over its passed tries, one record per level, stored under
// five keys per level ("LD_r{0}", "LD_p{0}", "LD_d{0}", "LD_c{0}", "LD_h{0}", {0} the level
// index). Lives on the wave controller's object, which loads it on creation, saves the
// current level into it when the level is passed and forwards the cloud save's export and
// import. A level whose LevelScore is above 0 counts as passed.
class LevelStorage : public host::Behaviour {
public:
    struct LevelDetails {
        std::int32_t LevelScore = 0;      // best StageScore
        std::int32_t BrakedItems = 0;     // best StageBreakableScore
        std::int32_t EnemyKillCount = 0;  // best StageEnemyKills (a kill score)
        std::int32_t ComboScore = 0;      // best StageComboScore
        std::int32_t HitCounter = 99;     // fewest hits taken

        // The record as JSON text: {"RC":..,"PC":..,"DC":..,"CC":..,"HC":..}.
        std::string ToJson() const;
        // Keeps the larger score of each member (0 when missing) and the smaller hit count;
        // an "HC" that is missing, not a whole number or negative leaves the local count.
        void FromJson(const host::Json::Value& json);
    };

    // Stored keys of one level, in the order they are written.
    static std::string ScoreKey(int level);
    static std::string BrakedKey(int level);
    static std::string KillsKey(int level);
    static std::string ComboKey(int level);
    static std::string HitsKey(int level);

    // Builds one record per level from the store; absent keys give the defaults.
    void LoadStorage(int levelCount);
    // Folds the wave controller's stage counters into the current level's record (keeping
    // the best of each figure) and stores all five keys. A first pass with a positive score
    // sets the controller's MakeUnlockEffect.
    void SaveLevel();
    // The record of level i, or null with the log line "no level <i>".
    LevelDetails* GetDetails(int i);
    // {"0": "<record text>", "1": ...}: records nested as strings, in level order.
    host::Json::Value ToJson() const;
    // Merges a dictionary of that form into the records in memory; nothing is stored.
    void FromJson(const host::Json::Value& data);
    // Stores all five keys of every level (after a merge, so it outlives the launch).
    void StoreAll() const;

    std::size_t size() const { return storages_.size(); }

private:
    void Store(int level) const;

    std::vector<LevelDetails> storages_;
};

}  // namespace game
