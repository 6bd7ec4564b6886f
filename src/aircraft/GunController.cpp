/*
 * Keeps the special guns' records and the upgrade tracks, and moves the track levels and values
 * between memory, local storage and the cloud save. The kTracks table ties each track's keys,
 * members and default together, so loading, buying, merging and storing share the same code. Awake
 * resets the guns and then loads the tracks; Upgrade saves at once, while a merge through FromJson
 * stays in memory until StoreAll.
 */
#include "aircraft/GunController.hpp"

#include "host/core/Registry.hpp"
#include "persistence/GameDataController.hpp"
#include "services/GameCenter.hpp"

#include <algorithm>
#include <cstdint>

namespace game {

GunController* GunController::Instance = nullptr;

// In UpgradeType order.
const GunController::Track GunController::kTracks[5] = {
    {"DefG", "DefGF", &GunController::DefaultGunUpgrade, &GunController::DefaultGunF, kDefaultGunF},
    {"FirU", "FirUF", &GunController::FireRateUpgrade, &GunController::FireRateF, kFireRateF},
    {"CriU", "CriUF", &GunController::CriticalUpgrade, &GunController::CriticalF, kCriticalF},
    {"MagU", "MagUF", &GunController::MagnetUpgrade, &GunController::MagnetF, kMagnetF},
    {"IteU", "IteUF", &GunController::ItemsUpgrade, &GunController::ItemsF, kItemsF},
};

// The enum value is used directly as the index into kTracks, so the table order and the
// UpgradeType numbers must change together.
const GunController::Track* GunController::FindTrack(UpgradeType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 5 ? &kTracks[i] : nullptr;
}

void GunController::Bind(host::Fields& f) {
    f("GunDetails", GunDetails);
    f("UpgradePrizeDamage", UpgradePrizeDamage);
    f("UpgradePrizeCritical", UpgradePrizeCritical);
    f("UpgradePrizeShield", UpgradePrizeShield);
}

void GunController::Awake() {
    Instance = this;
    // SelectedButton is 0 in a new record; without this copy GetGunById could not tell the guns
    // apart.
    for (Gun& gun : GunDetails) gun.ResetDefaults();
    LoadGuns();
}

void GunController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GunController::LoadGuns() {
    // Level and value are checked separately, so if just one key is stored the other falls back to
    // its own default.
    for (const Track& t : kTracks) {
        this->*t.level =
            GameDataController::Exists(t.levelKey) ? GameDataController::Load<std::int32_t>(t.levelKey) : kDefaultLevel;
        this->*t.value =
            GameDataController::Exists(t.valueKey) ? GameDataController::Load<float>(t.valueKey) : t.defaultValue;
    }
}

// The pointer leads into GunDetails itself: changes made through it alter the record, and it
// dangles if the vector reallocates.
Gun* GunController::GetGunById(int id) {
    for (Gun& gun : GunDetails)
        if (gun.SelectedButton == id) return &gun;
    return nullptr;
}

float GunController::GetPowerForGun(GunType type) const {
    // The cannon track supplies this power: the starting value 50 gives 50 * 0.01 + 0.5 = 1.
    if (type == GunType::Automatic) return BasicGunPower();
    for (const Gun& gun : GunDetails)
        if (gun.Type == type) return gun.BulletPower;
    return 1;
}

void GunController::Upgrade(UpgradeType type, float amount) {
    const Track* t = FindTrack(type);
    if (!t) return;
    const bool hasAchievement =
        type == UpgradeType::Cannon || type == UpgradeType::Critical || type == UpgradeType::Imems;
    // Tested before the level grows, so the report goes out on the purchase that takes level 5 to
    // 6. Later purchases start from a higher level and do not report again.
    if (hasAchievement && this->*t->level == kAchievementLevel && GameCenter::Instance)
        GameCenter::Instance->SubmitUpgradeAchievement(type);
    this->*t->level += 1;
    // A first Critical purchase takes the value from 8 to 16 even if amount is 1; the other tracks
    // add amount as given.
    this->*t->value += type == UpgradeType::Critical ? kCriticalStep : amount;
    GameDataController::Save<std::int32_t>(this->*t->level, t->levelKey);
    GameDataController::Save<float>(this->*t->value, t->valueKey);
}

int GunController::GetUpgrade(UpgradeType type) const {
    const Track* t = FindTrack(type);
    return t ? this->*t->level : 1;
}

float GunController::GetUpgradeF(UpgradeType type) const {
    const Track* t = FindTrack(type);
    return t ? this->*t->value : 1;
}

namespace {
int PriceAt(const std::vector<int>& table, int index) {
    // The range check comes before the cast, so a negative index gives -1 instead of wrapping to a
    // huge one.
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : -1;
}
}  // namespace

int GunController::GetPrize(UpgradeType type) const {
    switch (type) {
        // Levels start at 1 and the table at 0: level 1 reads entry 0, the price of reaching level
        // 2.
        case UpgradeType::Cannon: return PriceAt(UpgradePrizeDamage, DefaultGunUpgrade - 1);
        case UpgradeType::Critical: return PriceAt(UpgradePrizeCritical, CriticalUpgrade - 1);
        // The shield table starts at the second shield: it is indexed by the level itself.
        case UpgradeType::Imems: return PriceAt(UpgradePrizeShield, ItemsUpgrade);
        case UpgradeType::Firerate:
        case UpgradeType::Magnet: break;
    }
    // Fire rate and magnet have no price table, so they end here, as does a type outside the
    // enumeration.
    return -1;
}

// The names are written out here but read through kTracks in FromJson. A name changed in one place
// alone would make the merge take the default for that member.
host::Json::Value GunController::ToJson() const {
    host::Json::Value json = host::Json::Value::object();
    json["DefG"] = DefaultGunUpgrade;
    json["FirU"] = FireRateUpgrade;
    json["MagU"] = MagnetUpgrade;
    json["CriU"] = CriticalUpgrade;
    json["IteU"] = ItemsUpgrade;
    json["DefGF"] = host::Json::Float(DefaultGunF);
    json["FirUF"] = host::Json::Float(FireRateF);
    json["MagUF"] = host::Json::Float(MagnetF);
    json["CriUF"] = host::Json::Float(CriticalF);
    json["IteUF"] = host::Json::Float(ItemsF);
    return json;
}

void GunController::FromJson(const host::Json::Value& data) {
    for (const Track& t : kTracks) {
        const host::Json::Value* level = host::Json::Member(data, t.levelKey);
        const host::Json::Value* value = host::Json::Member(data, t.valueKey);
        const int cloudLevel = level ? host::Json::ToInt32(*level, kDefaultLevel) : kDefaultLevel;
        // Values travel as whole numbers.
        const float cloudValue =
            value ? static_cast<float>(host::Json::ToInt32(*value, static_cast<std::int32_t>(t.defaultValue)))
                  : t.defaultValue;
        // Level and value are compared independently, so the result can mix both copies. Local
        // level 3 with value 60 against cloud level 2 with value 70 becomes level 3 with value 70.
        this->*t.level = std::max(this->*t.level, cloudLevel);
        this->*t.value = std::max(this->*t.value, cloudValue);
    }
}

void GunController::StoreAll() const {
    for (const Track& t : kTracks) {
        GameDataController::Save<std::int32_t>(this->*t.level, t.levelKey);
        GameDataController::Save<float>(this->*t.value, t.valueKey);
    }
}

HOST_REGISTER_COMPONENT(GunController);

}  // namespace game
