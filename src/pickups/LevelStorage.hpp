#pragma once
#include "host/core/Behaviour.hpp"
#include "host/platform/Json.hpp"

#include <string>
#include <vector>

namespace game {

// The best figures of every level in passed tries, stored under five keys per level
// ("LD_r{0}" ... "LD_h{0}"). Lives on the wave controller's object, which loads it.
class LevelStorage : public host::Behaviour {
public:
    struct LevelDetails {
        int LevelScore = 0;
        int BrakedItems = 0;
        int EnemyKillCount = 0;
        int ComboScore = 0;
        int HitCounter = 99;  // the fewest hits taken

        // {"RC":..,"PC":..,"DC":..,"CC":..,"HC":..} as text.
        std::string ToJson() const;
        void FromJson(const host::Json::Value& json);
    };

    // The stage counters of the try just passed.
    struct StageFigures {
        int Score = 0;
        int Breakables = 0;
        int EnemyKills = 0;
        int Combo = 0;
        int Hits = 0;
    };

    void LoadStorage(int levelCount);
    // Folds the figures into the level's record and stores it; true when the level had no
    // positive score before (the map plays its unlock effect).
    bool SaveLevel(int level, const StageFigures& stage);
    // Null, with the log line "no level <i>", for an index without a record.
    const LevelDetails* GetDetails(int i) const;
    host::Json::Value ToJson() const;
    void FromJson(const host::Json::Value& data);

    std::size_t size() const { return storages_.size(); }

private:
    void Store(int level) const;
    std::vector<LevelDetails> storages_;
};

}  // namespace game
