#include "pickups/LevelStorage.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "persistence/GameDataController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace game {

namespace {

constexpr const char* kKeys[] = {"LD_r{0}", "LD_p{0}", "LD_d{0}", "LD_c{0}", "LD_h{0}"};

int LoadOr(const std::string& key, int fallback) {
    return GameDataController::Exists(key) ? GameDataController::Load<std::int32_t>(key) : fallback;
}

int MemberOr(const host::Json::Value& json, const char* name, int fallback) {
    const host::Json::Value* v = host::Json::Member(json, name);
    return v ? host::Json::ToInt32(*v) : fallback;
}

}  // namespace

std::string LevelStorage::LevelDetails::ToJson() const {
    host::Json::Value json = {
        {"RC", LevelScore}, {"PC", BrakedItems}, {"DC", EnemyKillCount}, {"CC", ComboScore}, {"HC", HitCounter}};
    return host::Json::Dump(json);
}

void LevelStorage::LevelDetails::FromJson(const host::Json::Value& json) {
    LevelScore = std::max(LevelScore, MemberOr(json, "RC", 0));
    BrakedItems = std::max(BrakedItems, MemberOr(json, "PC", 0));
    EnemyKillCount = std::max(EnemyKillCount, MemberOr(json, "DC", 0));
    ComboScore = std::max(ComboScore, MemberOr(json, "CC", 0));
    HitCounter = std::min(HitCounter, MemberOr(json, "HC", 99));
}

void LevelStorage::LoadStorage(int levelCount) {
    storages_.clear();
    if (levelCount <= 0) return;
    storages_.reserve(static_cast<std::size_t>(levelCount));
    for (int i = 0; i < levelCount; ++i) {
        LevelDetails d;
        d.LevelScore = LoadOr(fmt::format(fmt::runtime(kKeys[0]), i), 0);
        d.BrakedItems = LoadOr(fmt::format(fmt::runtime(kKeys[1]), i), 0);
        d.EnemyKillCount = LoadOr(fmt::format(fmt::runtime(kKeys[2]), i), 0);
        d.ComboScore = LoadOr(fmt::format(fmt::runtime(kKeys[3]), i), 0);
        d.HitCounter = LoadOr(fmt::format(fmt::runtime(kKeys[4]), i), 99);
        storages_.push_back(d);
    }
}

bool LevelStorage::SaveLevel(int level, const StageFigures& stage) {
    if (level < 0) {
        log().Info("no level {}", level);
        return false;
    }
    bool firstPass = false;
    if (static_cast<std::size_t>(level) < storages_.size()) {
        LevelDetails& d = storages_[static_cast<std::size_t>(level)];
        firstPass = d.LevelScore <= 0;
        d.LevelScore = std::max(d.LevelScore, stage.Score);
        d.BrakedItems = std::max(d.BrakedItems, stage.Breakables);
        d.EnemyKillCount = std::max(d.EnemyKillCount, stage.EnemyKills);
        d.ComboScore = std::max(d.ComboScore, stage.Combo);
        d.HitCounter = std::min(d.HitCounter, stage.Hits);
    } else {
        storages_.resize(static_cast<std::size_t>(level) + 1);
        storages_[static_cast<std::size_t>(level)] = {stage.Score, stage.Breakables, stage.EnemyKills, stage.Combo,
                                                      stage.Hits};
    }
    Store(level);
    return firstPass;
}

void LevelStorage::Store(int level) const {
    const LevelDetails& d = storages_[static_cast<std::size_t>(level)];
    const int values[] = {d.LevelScore, d.BrakedItems, d.EnemyKillCount, d.ComboScore, d.HitCounter};
    for (int k = 0; k < 5; ++k) GameDataController::Save<std::int32_t>(values[k], fmt::format(fmt::runtime(kKeys[k]), level));
}

const LevelStorage::LevelDetails* LevelStorage::GetDetails(int i) const {
    if (i >= 0 && static_cast<std::size_t>(i) < storages_.size()) return &storages_[static_cast<std::size_t>(i)];
    log().Info("no level {}", i);
    return nullptr;
}

host::Json::Value LevelStorage::ToJson() const {
    host::Json::Value json = host::Json::Value::object();
    for (std::size_t i = 0; i < storages_.size(); ++i) json[std::to_string(i)] = storages_[i].ToJson();
    return json;
}

void LevelStorage::FromJson(const host::Json::Value& data) {
    if (!data.is_object()) return;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& name = it.key();
        int index = -1;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        if (ec != std::errc() || end != name.data() + name.size()) continue;
        if (index < 0 || static_cast<std::size_t>(index) >= storages_.size()) continue;
        if (!it.value().is_string()) continue;
        host::Json::Value record;
        if (!host::Json::Parse(it.value().get<std::string>(), record, log(), "level record") || !record.is_object())
            continue;
        storages_[static_cast<std::size_t>(index)].FromJson(record);
    }
}

HOST_REGISTER_COMPONENT(LevelStorage);

}  // namespace game
