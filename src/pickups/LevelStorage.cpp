/*
 * Keeps the best figures reached on each level, in memory and as separate saved integers.
 * LoadStorage builds the list from the saved values, SaveLevel folds in the stage just played and
 * stores that level, and ToJson and FromJson carry the whole list in and out as JSON. Higher is
 * better for every figure except hits, where the lowest count is kept. FromJson changes memory
 * only; StoreAll writes the result out.
 */
#include "pickups/LevelStorage.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "levels/WaveController.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace game {

namespace {

std::int32_t LoadOr(const std::string& key, std::int32_t absent) {
    return GameDataController::Exists(key) ? GameDataController::Load<std::int32_t>(key) : absent;
}

std::int32_t MemberOr(const host::Json::Value& json, const char* name, std::int32_t absent) {
    const host::Json::Value* v = host::Json::Member(json, name);
    return v ? host::Json::ToInt32(*v) : absent;
}

}  // namespace

std::string LevelStorage::LevelDetails::ToJson() const {
    host::Json::Value json = host::Json::Value::object();
    json["RC"] = LevelScore;
    json["PC"] = BrakedItems;
    json["DC"] = EnemyKillCount;
    json["CC"] = ComboScore;
    json["HC"] = HitCounter;
    return host::Json::Dump(json);
}

// Merges rather than replaces: a score of 500 meeting 300 stays 500, while 4 hits meeting 2 become
// 2. A missing figure counts as 0 and so can't lower a stored one.
void LevelStorage::LevelDetails::FromJson(const host::Json::Value& json) {
    LevelScore = std::max(LevelScore, MemberOr(json, "RC", 0));
    BrakedItems = std::max(BrakedItems, MemberOr(json, "PC", 0));
    EnemyKillCount = std::max(EnemyKillCount, MemberOr(json, "DC", 0));
    ComboScore = std::max(ComboScore, MemberOr(json, "CC", 0));
    // A hit count that is not a whole number of zero or more would fake a better run.
    const host::Json::Value* hits = host::Json::Member(json, "HC");
    if (hits && hits->is_number_integer()) {
        const std::optional<std::int32_t> n = host::Json::AsInt32(*hits);
        if (n && *n >= 0) HitCounter = std::min(HitCounter, *n);
    }
}

// Each figure has its own key per level, such as "LD_r3" for the score of level 3. LoadStorage and
// Store share these functions; a changed prefix would leave earlier saves unread.
std::string LevelStorage::ScoreKey(int level) { return fmt::format("LD_r{0}", level); }
std::string LevelStorage::BrakedKey(int level) { return fmt::format("LD_p{0}", level); }
std::string LevelStorage::KillsKey(int level) { return fmt::format("LD_d{0}", level); }
std::string LevelStorage::ComboKey(int level) { return fmt::format("LD_c{0}", level); }
std::string LevelStorage::HitsKey(int level) { return fmt::format("LD_h{0}", level); }

void LevelStorage::LoadStorage(int levelCount) {
    storages_.clear();
    if (levelCount <= 0) return;
    storages_.reserve(static_cast<std::size_t>(levelCount));
    for (int i = 0; i < levelCount; ++i) {
        LevelDetails d;
        d.LevelScore = LoadOr(ScoreKey(i), 0);
        d.BrakedItems = LoadOr(BrakedKey(i), 0);
        d.EnemyKillCount = LoadOr(KillsKey(i), 0);
        d.ComboScore = LoadOr(ComboKey(i), 0);
        // With no saved count the hits start at 99 rather than 0, since 0 would already be the
        // best possible and no later try could replace it.
        d.HitCounter = LoadOr(HitsKey(i), 99);
        storages_.push_back(d);
    }
}

void LevelStorage::SaveLevel() {
    WaveController* waves = WaveController::Instance;
    if (!waves || !SaveGame::Instance) {
        log().Info("LevelStorage: no wave controller or save record; level not saved");
        return;
    }
    const int i = SaveGame::Instance->CurrentLevel;
    if (i < 0) {
        log().Info("no level {}", i);
        return;
    }
    const auto index = static_cast<std::size_t>(i);
    if (index < storages_.size()) {
        LevelDetails& d = storages_[index];
        // Must come before the score is updated: a stored score of 0 or less is what marks the
        // level as not yet scored, and the next line may raise it.
        if (d.LevelScore <= 0) waves->MakeUnlockEffect = true;
        d.LevelScore = std::max(d.LevelScore, waves->StageScore);
        d.BrakedItems = std::max(d.BrakedItems, waves->StageBreakableScore);
        d.EnemyKillCount = std::max(d.EnemyKillCount, waves->StageEnemyKills);
        d.ComboScore = std::max(d.ComboScore, waves->StageComboScore);
        d.HitCounter = std::min(d.HitCounter, waves->StageHitCounter);
    } else {
        // A level the list was not built for: its record is the try's figures as they are.
        storages_.resize(index + 1);
        // The values are matched by position, so their order has to follow the members of
        // LevelDetails.
        storages_[index] = LevelDetails{waves->StageScore, waves->StageBreakableScore, waves->StageEnemyKills,
                                        waves->StageComboScore, waves->StageHitCounter};
    }
    Store(i);
}

// The pointer leads into storages_ and stays valid only until the list is rebuilt by LoadStorage
// or grown by SaveLevel. Callers must expect null for an index out of range.
LevelStorage::LevelDetails* LevelStorage::GetDetails(int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < storages_.size()) return &storages_[static_cast<std::size_t>(i)];
    log().Info("no level {}", i);
    return nullptr;
}

host::Json::Value LevelStorage::ToJson() const {
    host::Json::Value json = host::Json::Value::object();
    // Each record goes in as a string of JSON text, not as a nested object; FromJson accepts only
    // that form.
    for (std::size_t i = 0; i < storages_.size(); ++i) json[std::to_string(i)] = storages_[i].ToJson();
    return json;
}

// Needs LoadStorage first, because only levels already in the list are merged. Each unusable entry
// is skipped by itself, so one damaged record doesn't cost the others.
void LevelStorage::FromJson(const host::Json::Value& data) {
    if (!data.is_object()) return;
    for (const auto& [name, value] : data.items()) {
        int index = -1;
        const char* end = name.data() + name.size();
        auto [ptr, ec] = std::from_chars(name.data(), end, index);
        // The whole name has to be a number: "3x" parses as 3 but leaves ptr short of the end, so
        // it is passed over, as are negative and unlisted levels.
        if (ec != std::errc() || ptr != end || index < 0 || static_cast<std::size_t>(index) >= storages_.size())
            continue;
        if (!value.is_string()) continue;
        host::Json::Value record;
        if (!host::Json::Parse(value.get_ref<const std::string&>(), record, log(), "LevelStorage " + name)) continue;
        if (!record.is_object()) continue;
        storages_[static_cast<std::size_t>(index)].FromJson(record);
    }
}

void LevelStorage::StoreAll() const {
    for (std::size_t i = 0; i < storages_.size(); ++i) Store(static_cast<int>(i));
}

// `level` must already be an index into storages_, as there is no check here; SaveLevel grows the
// list first and StoreAll stays within its size.
void LevelStorage::Store(int level) const {
    const LevelDetails& d = storages_[static_cast<std::size_t>(level)];
    GameDataController::Save<std::int32_t>(d.LevelScore, ScoreKey(level));
    GameDataController::Save<std::int32_t>(d.BrakedItems, BrakedKey(level));
    GameDataController::Save<std::int32_t>(d.EnemyKillCount, KillsKey(level));
    GameDataController::Save<std::int32_t>(d.ComboScore, ComboKey(level));
    GameDataController::Save<std::int32_t>(d.HitCounter, HitsKey(level));
}

HOST_REGISTER_COMPONENT(LevelStorage);

}  // namespace game
