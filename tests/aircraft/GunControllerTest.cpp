/*
 * Exercises the gun controller's five upgrade tracks, each holding a whole-number level and a
 * float value, and its list of special guns. Values reach a controller in two ways: from the
 * key-value store while it is being created, or from a JSON copy merged in later. An upgrade
 * changes the level and value in memory, writes both to the store and, at one particular step of
 * three tracks, reports to the game centre. Order therefore matters in these tests: the store is
 * filled before the guns are spawned, while prices and levels can be set on a living controller.
 */
#include "aircraft/GunController.hpp"
#include "host/data/Spawn.hpp"
#include "host/platform/Platform.hpp"
#include "persistence/ConnectedStore.hpp"
#include "services/GameCenter.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::GunController;
using game::GunType;
using game::UpgradeType;

// The guns of the shipped content, on a store the test fills first.
class GunsTest : public ::testing::Test {
protected:
    GunsTest() : connected(world.engine) {}

    // Spawns the "Guns" template, which reads the store as it is created, so values a test wants
    // loaded must be in place before this call. A second call to either maker points `guns` at the
    // new controller; references to the earlier one are still held by the test.
    GunController& MakeGuns() {
        guns = host::Spawn(host::TemplateRef{"Guns"}, world.scene)->GetComponent<GunController>();
        return *guns;
    }
    // A controller with no guns and no price tables unless the test gives them.
    GunController& MakeBareGuns() {
        guns = &world.Create("Guns").AddComponent<GunController>();
        return *guns;
    }
    // The sign-in state is set by hand after creation, so a test decides whether reports get
    // through without going through a real login.
    game::GameCenter& MakeGameCenter(bool loggedIn) {
        game::GameCenter& center = world.Create("GameCenter").AddComponent<game::GameCenter>();
        center.LoggedIn = loggedIn;
        return center;
    }
    // Checks presence and type as well as the value: `at` throws when the key was never written,
    // and `std::get` throws when it was written as another type. Levels have to be asked for as
    // `std::int32_t` and values as `float`.
    template <class T>
    T Stored(const std::string& key) const {
        return std::get<T>(connected.store.values.at(key));
    }

    // Must stay declared above `connected`: members are constructed in declaration order, and the
    // store's constructor takes `world.engine`.
    test::TestWorld world;
    test::ConnectedStore connected;
    GunController* guns = nullptr;
};

TEST_F(GunsTest, AFreshInstallStartsEveryTrackAtLevelOneWithItsDefaultValue) {
    GunController& g = MakeGuns();
    EXPECT_FLOAT_EQ(g.GetPowerForGun(GunType::Automatic), 1.0f);
    EXPECT_FLOAT_EQ(g.CriticalChance(), 8);
    // The radius is derived from the magnet value and not stored itself: 50 * 0.035 + 1 = 2.75.
    EXPECT_FLOAT_EQ(g.MagnetRadius(), 2.75f);
    EXPECT_EQ(g.ItemsUpgrade, 1);  // one shield
    for (UpgradeType t : {UpgradeType::Cannon, UpgradeType::Firerate, UpgradeType::Critical, UpgradeType::Magnet,
                          UpgradeType::Imems})
        EXPECT_EQ(g.GetUpgrade(t), 1);
    EXPECT_FLOAT_EQ(g.GetUpgradeF(UpgradeType::Cannon), 50);
    EXPECT_FLOAT_EQ(g.GetUpgradeF(UpgradeType::Firerate), 20);
    EXPECT_FLOAT_EQ(g.GetUpgradeF(UpgradeType::Critical), 8);
    EXPECT_FLOAT_EQ(g.GetUpgradeF(UpgradeType::Magnet), 50);
    EXPECT_FLOAT_EQ(g.GetUpgradeF(UpgradeType::Imems), 30);
    EXPECT_EQ(connected.AllWrites(), 0);  // loading writes nothing
}

TEST_F(GunsTest, StoredLevelsAndValuesAreLoadedOnCreation) {
    connected.store.values["DefG"] = std::int32_t{4};
    connected.store.values["DefGF"] = 80.0f;
    connected.store.values["IteU"] = std::int32_t{3};
    connected.store.values["MagUF"] = 70.0f;
    GunController& g = MakeGuns();
    EXPECT_EQ(g.DefaultGunUpgrade, 4);
    // Level 4 with value 80 gives a power of 1.3, against 1.0 for the defaults of level 1 and 50.
    EXPECT_FLOAT_EQ(g.GetPowerForGun(GunType::Automatic), 1.3f);
    EXPECT_EQ(g.ItemsUpgrade, 3);
    // With the stored 70 this comes to 3.45. `MagU` is left out of the store on purpose of the
    // formula: only the value enters the expected radius, not the level.
    EXPECT_FLOAT_EQ(g.MagnetRadius(), 70 * 0.035f + 1);
    EXPECT_EQ(g.FireRateUpgrade, 1);  // missing keys keep their defaults
    EXPECT_FLOAT_EQ(g.FireRateF, 20);
}

TEST_F(GunsTest, UpgradeRaisesLevelAndValueAndStoresBoth) {
    struct Case {
        UpgradeType type;
        float amount;
        const char* levelKey;
        const char* valueKey;
        float expectedValue;
    };
    const Case cases[] = {
        {UpgradeType::Cannon, 10, "DefG", "DefGF", 60},
        {UpgradeType::Firerate, 10, "FirU", "FirUF", 30},
        {UpgradeType::Critical, 10, "CriU", "CriUF", 16},  // always by 8
        {UpgradeType::Magnet, 10, "MagU", "MagUF", 60},
        {UpgradeType::Imems, 10, "IteU", "IteUF", 40},
    };
    GunController& g = MakeGuns();
    // One controller serves all five cases. That works because an upgrade touches its own track
    // alone, so each case still starts from level 1 and the default value, for example 20 + 10 =
    // 30 for the fire rate.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelKey);
        g.Upgrade(c.type, c.amount);
        EXPECT_EQ(g.GetUpgrade(c.type), 2);
        EXPECT_FLOAT_EQ(g.GetUpgradeF(c.type), c.expectedValue);
        EXPECT_EQ(Stored<std::int32_t>(c.levelKey), 2);
        EXPECT_FLOAT_EQ(Stored<float>(c.valueKey), c.expectedValue);
    }
}

TEST_F(GunsTest, CriticalGrowsByEightWhateverTheAmount) {
    GunController& g = MakeGuns();
    // Zero and negative amounts are included to show that the argument is ignored for this track:
    // four calls take the level from 1 to 5 and the value from 8 to 40.
    for (float amount : {10.0f, 3.0f, 0.0f, -5.0f}) g.Upgrade(UpgradeType::Critical, amount);
    EXPECT_EQ(g.CriticalUpgrade, 5);
    EXPECT_FLOAT_EQ(g.CriticalF, 8 + 4 * 8);
}

TEST_F(GunsTest, ATypeOutsideTheEnumerationReadsAsOneAndChangesNothing) {
    GunController& g = MakeGuns();
    // A cast can carry a number that no enumerator has. The getters then fall back to 1, the price
    // to -1, which is also the answer when a table has run out.
    const auto bad = static_cast<UpgradeType>(7);
    EXPECT_EQ(g.GetUpgrade(bad), 1);
    EXPECT_FLOAT_EQ(g.GetUpgradeF(bad), 1);
    EXPECT_EQ(g.GetPrize(bad), -1);
    // Comparing the whole JSON form covers all ten stored numbers at once, so a stray change to
    // another track would show up too.
    const host::Json::Value before = g.ToJson();
    g.Upgrade(bad, 10);
    g.Upgrade(static_cast<UpgradeType>(-1), 10);
    EXPECT_EQ(g.ToJson(), before);
    EXPECT_EQ(connected.AllWrites(), 0);
}

// Damage and critical tables hold the price for leaving level n at index n - 1, so cannon level 1
// costs 50, level 2 costs 100, and level 3 is past the end. Level 0 would mean index -1 and also
// gives -1. Shields use index n, so level 1 costs 200 there.
TEST_F(GunsTest, PricesComeFromTheTablesAndRunOutPastTheirEnds) {
    GunController& g = MakeBareGuns();
    g.UpgradePrizeDamage = {50, 100};
    g.UpgradePrizeCritical = {70, 140, 210};
    g.UpgradePrizeShield = {100, 200, 300};
    struct Case {
        UpgradeType type;
        int level;
        int price;
    };
    const Case cases[] = {
        {UpgradeType::Cannon, 1, 50},    {UpgradeType::Cannon, 2, 100},   {UpgradeType::Cannon, 3, -1},
        {UpgradeType::Cannon, 0, -1},    {UpgradeType::Critical, 1, 70},  {UpgradeType::Critical, 3, 210},
        {UpgradeType::Critical, 4, -1},
        // The shield table is indexed by the level itself.
        {UpgradeType::Imems, 0, 100},    {UpgradeType::Imems, 1, 200},    {UpgradeType::Imems, 2, 300},
        {UpgradeType::Imems, 3, -1},     {UpgradeType::Imems, -1, -1},
        // No table: the upgrade screen prices these itself.
        {UpgradeType::Firerate, 1, -1},  {UpgradeType::Magnet, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " level " << c.level);
        // All five levels take the case's number, which saves choosing the field that belongs to
        // the type; `GetPrize` picks it.
        g.DefaultGunUpgrade = g.CriticalUpgrade = g.ItemsUpgrade = g.FireRateUpgrade = g.MagnetUpgrade = c.level;
        EXPECT_EQ(g.GetPrize(c.type), c.price);
    }
}

TEST_F(GunsTest, ToJsonHoldsTheTenStoredNamesInOrder) {
    GunController& g = MakeGuns();
    g.Upgrade(UpgradeType::Magnet, 10);
    const host::Json::Value json = g.ToJson();
    std::vector<std::string> keys;
    // The expected order is not alphabetical: the five levels come first, then the five values.
    // The comparison holds only while the JSON type keeps its members in insertion order.
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"DefG", "FirU", "MagU", "CriU", "IteU", "DefGF", "FirUF", "MagUF",
                                              "CriUF", "IteUF"}));
    // The number kinds are part of the format: a level is written as an integer and a value as a
    // float, even when the value is whole, as 60 is here.
    EXPECT_TRUE(json["MagU"].is_number_integer());
    EXPECT_EQ(json["MagU"], 2);
    EXPECT_TRUE(json["MagUF"].is_number_float());
    EXPECT_FLOAT_EQ(json["MagUF"].get<float>(), 60);
}

TEST_F(GunsTest, FromJsonKeepsTheLargerOfEachAndDefaultsMissingMembers) {
    GunController& g = MakeBareGuns();
    g.DefaultGunUpgrade = 4;
    g.DefaultGunF = 40;  // below the default: a missing cloud value raises it to 50
    g.FireRateF = 20;
    g.MagnetUpgrade = 2;
    g.MagnetF = 90;
    // Covers the different outcomes of a merge: a smaller level (3 against 4), a larger one (5), a
    // fraction that is cut (35.9 becomes 35), a smaller value (60 against 90), absent members, and
    // text where a number belongs, which counts as the default of 1.
    host::Json::Value cloud = {{"DefG", 3}, {"FirU", 5}, {"FirUF", 35.9}, {"MagUF", 60}, {"CriU", "bad"}};
    g.FromJson(cloud);
    EXPECT_EQ(g.DefaultGunUpgrade, 4);  // the local level is larger
    EXPECT_FLOAT_EQ(g.DefaultGunF, 50);
    EXPECT_EQ(g.FireRateUpgrade, 5);
    EXPECT_FLOAT_EQ(g.FireRateF, 35);  // read as a whole number
    EXPECT_EQ(g.MagnetUpgrade, 2);      // missing: 1, the local 2 stays
    EXPECT_FLOAT_EQ(g.MagnetF, 90);
    EXPECT_EQ(g.CriticalUpgrade, 1);
    EXPECT_FLOAT_EQ(g.CriticalF, 8);
    EXPECT_EQ(g.ItemsUpgrade, 1);
    EXPECT_FLOAT_EQ(g.ItemsF, 30);
    EXPECT_EQ(connected.AllWrites(), 0);  // a merge stores nothing

    g.FromJson(host::Json::Value::array());  // not a dictionary: every member is missing
    // An array supplies only defaults, and the default level of 1 loses to the 5 merged in before.
    EXPECT_EQ(g.FireRateUpgrade, 5);
}

TEST_F(GunsTest, ARoundTripThroughTheCloudCopyKeepsEveryValue) {
    GunController& g = MakeGuns();
    g.Upgrade(UpgradeType::Cannon, 10);
    g.Upgrade(UpgradeType::Imems, 10);
    g.Upgrade(UpgradeType::Imems, 10);
    const host::Json::Value copy = g.ToJson();

    connected.store.values.clear();  // the copy alone carries the values
    GunController& fresh = MakeBareGuns();
    fresh.FromJson(copy);
    // Equality is possible because the fresh controller starts at the defaults and merging keeps
    // the larger number, so the copy's raised cannon (2, 60) and shields (3, 50) win.
    EXPECT_EQ(fresh.ToJson(), copy);
}

TEST_F(GunsTest, TheSixthLevelOfCannonCriticalAndShieldsReportsItsAchievement) {
    game::GameCenter& center = MakeGameCenter(true);
    GunController& g = MakeGuns();
    for (UpgradeType t : {UpgradeType::Cannon, UpgradeType::Firerate, UpgradeType::Critical, UpgradeType::Magnet,
                          UpgradeType::Imems})
        for (int i = 0; i < 6; ++i) g.Upgrade(t, 10);  // from level 1 to 7: only 5 to 6 reports
    // The list follows the order of the loop: cannon reports Upgrade2, critical Upgrade1 and
    // shields Upgrade3. Fire rate and magnet pass the same level without a report.
    EXPECT_EQ(center.Unlocked(),
              (std::vector<std::string>{"Shooter_Upgrade2", "Shooter_Upgrade1", "Shooter_Upgrade3"}));
    EXPECT_TRUE(world.engine.log().Contains("SubmitUpgradeAchievement :: Achievement reported"));
}

TEST_F(GunsTest, AchievementsAreDroppedWhileSignedOutAndUpgradesGoThroughWithoutGameServices) {
    game::GameCenter& center = MakeGameCenter(false);
    GunController& g = MakeGuns();
    // Starts one step below the reporting level, so that the single upgrade below goes from 5 to 6
    // and would report if the player were signed in.
    g.CriticalUpgrade = 5;
    g.Upgrade(UpgradeType::Critical, 10);
    EXPECT_TRUE(center.Unlocked().empty());
    EXPECT_EQ(g.CriticalUpgrade, 6);

    // Immediate destruction matters here: `Instance` has to be null before the next upgrade, with
    // no frame in between.
    host::DestroyImmediate(center.gameObject());
    ASSERT_EQ(game::GameCenter::Instance, nullptr);
    g.Upgrade(UpgradeType::Imems, 10);
    EXPECT_EQ(Stored<std::int32_t>("IteU"), 2);
}

TEST_F(GunsTest, TheShippedGunsAreTheFiveSpecialGunsByTheirPickupIds) {
    GunController& g = MakeGuns();
    const GunType expected[] = {GunType::Sweep, GunType::Missile, GunType::Explosion, GunType::Laser, GunType::Timer};
    ASSERT_EQ(g.GunDetails.size(), 5u);
    // Ids run from 0 to 4 and match the order of `expected`; the ids just outside, -1 and 5, find
    // no gun.
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        const game::Gun* gun = g.GetGunById(id);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->Type, expected[id]);
        EXPECT_FALSE(gun->IsLocked);
        EXPECT_FALSE(gun->GunImage.empty());
        EXPECT_FLOAT_EQ(g.GetPowerForGun(gun->Type), gun->DefaultBulletPower);
    }
    EXPECT_EQ(g.GetGunById(5), nullptr);
    EXPECT_EQ(g.GetGunById(-1), nullptr);
}

TEST_F(GunsTest, CreationCopiesEachGunsDefaultsAndUnlocksIt) {
    // Created dormant so that the gun can be added before the controller wakes, since the defaults
    // are copied at waking. The preset button 9 and the lock are there to be overwritten:
    // afterwards id 3 finds the gun and id 9 does not.
    GunController& g = world.scene.CreateDormant("Guns").AddComponent<GunController>();
    game::Gun gun;
    gun.Type = GunType::Laser;
    gun.DefaultButton = 3;
    gun.DefaultBulletPower = 4.5f;
    gun.DefaultCoolDownSpeed = 2;
    gun.SelectedButton = 9;
    gun.IsLocked = true;
    g.GunDetails.push_back(gun);
    world.scene.Awaken(g.gameObject());
    EXPECT_EQ(g.GetGunById(9), nullptr);
    ASSERT_NE(g.GetGunById(3), nullptr);
    EXPECT_FLOAT_EQ(g.GetGunById(3)->BulletPower, 4.5f);
    EXPECT_FLOAT_EQ(g.GetGunById(3)->CoolDownSpeed, 2);
    EXPECT_FALSE(g.GetGunById(3)->IsLocked);
    EXPECT_FLOAT_EQ(g.GetPowerForGun(GunType::Laser), 4.5f);
    EXPECT_FLOAT_EQ(g.GetPowerForGun(GunType::Missile), 1);  // no gun of that type
}

TEST(GunName, TheBasicGunHasNoNameAndTheOthersAreTranslated) {
    test::TestWorld world;
    host::Localization& words = world.engine.Get<host::Platform>().localization();
    game::Gun gun;
    // A default-constructed gun is of the basic type. The empty name is shared with type numbers
    // outside the enumeration, such as 12 below.
    EXPECT_EQ(gun.GetName(words), "");
    gun.Type = GunType::Timer;
    EXPECT_EQ(gun.GetName(words), words.Translate("GunFreeze"));
    EXPECT_EQ(gun.GetName(words), "TIME FREEZE");
    gun.Type = GunType::Sweep;
    EXPECT_EQ(gun.GetName(words), "PULSE");
    gun.Type = static_cast<GunType>(12);
    EXPECT_EQ(gun.GetName(words), "");
}

}  // namespace
