#pragma once
#include "aircraft/Gun.hpp"
#include "host/core/Behaviour.hpp"
#include "host/platform/Json.hpp"

#include <vector>

namespace game {

// The five upgrade tracks. Imems is the items track: shields and flying coin bundles.
enum class UpgradeType { Cannon = 0, Firerate = 1, Critical = 2, Magnet = 3, Imems = 4 };

}  // namespace game

HOST_ENUM_NAMES(game::UpgradeType, {"Cannon", 0}, {"Firerate", 1}, {"Critical", 2}, {"Magnet", 3}, {"Imems", 4});

namespace game {

// The special guns' records and the player's five upgrade tracks. Each track has a level
// (how many times it was bought) and a value (what it does in play); both are stored under
// their own keys and mirrored in the cloud save. Levels and values only grow.
class GunController : public host::Behaviour {
public:
    static GunController* Instance;

    // Level and value of a fresh install.
    static constexpr int kDefaultLevel = 1;
    static constexpr float kDefaultGunF = 50;
    static constexpr float kFireRateF = 20;
    static constexpr float kMagnetF = 50;
    static constexpr float kCriticalF = 8;
    static constexpr float kItemsF = 30;
    // What one Critical purchase adds, whatever amount is given.
    static constexpr float kCriticalStep = 8;
    // The level that, bought once more, reports the track's achievement.
    static constexpr int kAchievementLevel = 5;

    std::vector<Gun> GunDetails;  // the five special guns, ids 0 to 4
    std::vector<int> UpgradePrizeDamage;
    std::vector<int> UpgradePrizeCritical;
    std::vector<int> UpgradePrizeShield;

    int DefaultGunUpgrade = kDefaultLevel;
    int FireRateUpgrade = kDefaultLevel;
    int MagnetUpgrade = kDefaultLevel;
    int CriticalUpgrade = kDefaultLevel;
    int ItemsUpgrade = kDefaultLevel;  // shields the plane starts a try with
    float DefaultGunF = kDefaultGunF;
    float FireRateF = kFireRateF;
    float MagnetF = kMagnetF;
    float CriticalF = kCriticalF;
    float ItemsF = kItemsF;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // Reads the ten stored values; a missing key gives the fresh-install value.
    void LoadGuns();
    // The first gun whose id is `id`, or null.
    Gun* GetGunById(int id);
    // Projectile power: the basic gun's from the cannon track, a special gun's from its record
    // (1 when there is no gun of that type).
    float GetPowerForGun(GunType type) const;
    // Buys one level: the level grows by 1, the value by amount (Critical: by 8); both are
    // saved. A type outside the enumeration changes nothing.
    void Upgrade(UpgradeType type, float amount);
    // 1 for a type outside the enumeration.
    int GetUpgrade(UpgradeType type) const;
    float GetUpgradeF(UpgradeType type) const;
    // Price of the next level from the track's table, or -1 (no table, or past its end).
    int GetPrize(UpgradeType type) const;

    host::Json::Value ToJson() const;
    // Merges a cloud copy: every level and value keeps the larger; nothing is stored.
    void FromJson(const host::Json::Value& data);
    // Stores the level and value keys of every track (after a merge, so it outlives the launch).
    void StoreAll() const;

    // What the tracks do in play.
    float BasicGunPower() const { return DefaultGunF * 0.01f + 0.5f; }
    float CriticalChance() const { return CriticalF; }
    // Coin attraction radius, without the magnet plane's extra.
    float MagnetRadius() const { return MagnetF * 0.035f + 1; }

private:
    struct Track {
        const char* levelKey;
        const char* valueKey;
        int GunController::*level;
        float GunController::*value;
        float defaultValue;
    };
    static const Track* FindTrack(UpgradeType type);
    static const Track kTracks[5];
};

}  // namespace game
