/*
 * Follows collectables from their appearance to pickup or disappearance: dropped coins, flying
 * bundles and gun pickups. They come from two sources: the spawner's pool through ShootCoin, or a
 * single template copy through Spawn, which a test then adjusts. Most pickups are made by handing
 * the plane's body to OnTriggerEnter. A coin then adds its value to the stage counter and the
 * saved money, while a gun pickup selects a button in the control area. Random draws and vanishing
 * times depend on the world's seed.
 */
#include "aircraft/ControlArea.hpp"
#include "aircraft/GunController.hpp"
#include "combat/CombatWorld.hpp"
#include "host/core/GameObject.hpp"
#include "host/data/Content.hpp"
#include "pickups/CoinFlier.hpp"
#include "pickups/CollectableCoin.hpp"
#include "pickups/CollectableDisappear.hpp"
#include "pickups/ObjectSpawner.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using game::CollectableCoin;
using game::CollectableType;
using game::GunType;

// The combat scene with the coin credit, the gun records and a body on the plane.
class PickupWorld : public test::CombatWorld {
public:
    // The seed is passed on so a test can repeat its run under several random sequences. The coin
    // credit and gun records share one object that wakes once both are attached.
    explicit PickupWorld(unsigned seed = 12345) : CombatWorld(seed) {
        host::GameObject& go = scene.CreateDormant("Pickups");
        flier = &go.AddComponent<game::CoinFlier>();
        guns = &go.AddComponent<game::GunController>();
        scene.Awaken(go);
        // Pickups meet the plane through this sphere, whether a test passes it to a handler or
        // lets the physics step find it.
        body = &player->Ship->gameObject().AddComponent<host::SphereCollider>();
        body->isTrigger = true;
        body->radius = 0.9f;
    }
    // A copy of a shipped collectable template at `position`.
    CollectableCoin& Spawn(const char* templateName, glm::vec3 position) {
        // The name has to belong to a template that carries a CollectableCoin, since both the
        // object and the component are dereferenced below.
        host::GameObject* go = engine.Get<host::Content>().Spawn(templateName, scene, nullptr);
        EXPECT_NE(go, nullptr);
        go->transform().SetPosition(position);
        return *go->GetComponent<CollectableCoin>();
    }
    game::CoinFlier* flier = nullptr;
    game::GunController* guns = nullptr;
    host::SphereCollider* body = nullptr;
};

// The value starts at 5 and gains 5 for every five full levels: level 4 still gives 5, level 5
// gives 10, and level 12 has two full fives and gives 15.
struct LevelCase {
    int level;
    int value;
};

class DroppedCoinValue : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DroppedCoinValue, GrowsEveryFiveLevelsAndGoesToTheCoinsNotTheScore) {
    const LevelCase c = GetParam();
    PickupWorld world;
    world.save->CurrentLevel = c.level;
    // Money and score start from values other than 0, so the checks can tell adding from
    // overwriting, and the coin's value from the score.
    world.save->Money = 40;
    world.waves->StageScore = 7;
    // Dropped far from the plane, so the coin can settle for a second without being picked up
    // before the test does it by hand.
    world.spawner->ShootCoin({30, 0, 3}, &world.wave->transform());
    auto& coin = *world.spawner->coins()[0]->GetComponent<CollectableCoin>();
    EXPECT_EQ(coin.collectValue(), c.value);
    world.Run(1);  // settled
    coin.OnTriggerEnter(*world.body);
    EXPECT_TRUE(coin.collected());
    EXPECT_EQ(world.waves->StageCoinCounter, c.value);
    EXPECT_EQ(world.save->Money, 40 + c.value);
    EXPECT_EQ(world.waves->StageScore, 7);
    EXPECT_EQ(world.effects->last().value, c.value);
    EXPECT_TRUE(world.effects->last().fromCoin);
    coin.OnTriggerEnter(*world.body);  // collected once only
    EXPECT_EQ(world.save->Money, 40 + c.value);
}

INSTANTIATE_TEST_SUITE_P(Levels, DroppedCoinValue,
                         ::testing::Values(LevelCase{0, 5}, LevelCase{4, 5}, LevelCase{5, 10}, LevelCase{7, 10},
                                           LevelCase{12, 15}));

// The collider stays off while the coin pops up, which keeps it from being taken even right on the
// plane. Its being enabled marks the end of the pop.
TEST(DroppedCoinPop, RisesAndGrowsThenSettlesAndOnlyThenCanBeCollected) {
    PickupWorld world;
    world.spawner->ShootCoin({0, 0, 0}, &world.wave->transform());  // right on the plane
    host::GameObject& go = *world.spawner->coins()[0];
    auto& coin = *go.GetComponent<CollectableCoin>();
    EXPECT_EQ(go.transform().localScale(), glm::vec3(0));
    float highest = 0;
    int frames = 0;
    // The 120 frame limit ends the loop if the collider never comes on. The counter grows once per
    // step, so it also measures the length of the pop.
    while (!coin.CoinCollider->enabled() && frames++ < 120) {
        EXPECT_FALSE(coin.collected()) << frames;
        highest = std::max(highest, go.transform().localPosition().y);
        world.Step();
    }
    EXPECT_NEAR(highest, game::ObjectSpawner::kRiseHeight, 1e-4f);
    EXPECT_FLOAT_EQ(go.transform().localPosition().y, game::ObjectSpawner::kRestHeight);
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1));
    EXPECT_NEAR(frames * test::TestWorld::kFrame, 0.7f, 0.1f);  // two thirds of a second, up and down
    world.Step(2);
    EXPECT_TRUE(coin.collected());  // the plane under it takes it now
}

// The 21st drop has i = 20 and lands at z = 20 % 7 = 6. Slot 0 first held a coin at z = 0, so
// finding 6 there proves that it was reused.
TEST(DroppedCoinPool, TwentyCoinsAndTheTwentyFirstTakesOverTheOldest) {
    PickupWorld world;
    for (int i = 0; i < 21; ++i) world.spawner->ShootCoin({10, 0, static_cast<float>(i % 7)}, nullptr);
    EXPECT_EQ(world.spawner->coins().size(), 20u);
    EXPECT_FLOAT_EQ(world.spawner->coins()[0]->transform().position().z, 20 % 7);
    world.ui->SetPaused(true);
    world.spawner->ShootCoin({10, 0, 0}, nullptr);  // dropped while paused: ignored
    // Still 21: the drop during the pause is not counted either.
    EXPECT_EQ(world.spawner->shots(), 21);
}

// The magnet plane triples the reach, from 1 to 3 for a coin and from 0.3 to 0.9 for a flying one.
// A MagnetF of 50 also widens it, to 2.75 for a coin.
struct MagnetCase {
    float magnetF;
    bool magnetPlane;
    CollectableType type;
    float reach;
};

class CoinMagnet : public ::testing::TestWithParam<MagnetCase> {};

// Two coins lie 0.05 either side of the limit, in opposite directions from the plane. One step has
// to move the inner one closer and leave the outer one where it was.
TEST_P(CoinMagnet, PullsWithinItsReachOnly) {
    const MagnetCase c = GetParam();
    PickupWorld world;
    world.guns->MagnetF = c.magnetF;
    world.player->CurrentPlane = c.magnetPlane ? 3 : 0;  // plane 3's extra is the magnet
    auto& inside = world.Spawn("DroppedCoin", {0, 0, c.reach - 0.05f});
    auto& outside = world.Spawn("DroppedCoin", {0, 0, -(c.reach + 0.05f)});
    for (CollectableCoin* coin : {&inside, &outside}) {
        coin->Type = c.type;
        // Without its own flight, a coin can move only by the pull.
        coin->FlySpeed = 0;
        coin->CoinCollider->SetEnabled(false);  // watch the pull, not the pickup
    }
    EXPECT_NEAR(inside.MagnetReach(), c.reach, 1e-4f);
    world.Step();
    EXPECT_LT(inside.transform().position().z, c.reach - 0.05f);
    EXPECT_GT(inside.magnetSpeed, 0);
    EXPECT_FLOAT_EQ(outside.transform().position().z, -(c.reach + 0.05f));
}

INSTANTIATE_TEST_SUITE_P(Reaches, CoinMagnet,
                         ::testing::Values(MagnetCase{0, false, CollectableType::Coin, 1},
                                           MagnetCase{0, false, CollectableType::FlyingCoin, 0.3f},
                                           MagnetCase{0, true, CollectableType::Coin, 3},
                                           MagnetCase{0, true, CollectableType::FlyingCoin, 0.9f},
                                           MagnetCase{50, false, CollectableType::Coin, 2.75f}));

TEST(FlyingPickups, FlyDownTheScreenByThemselvesAndStandStillWhilePaused) {
    PickupWorld world;
    auto& bundle = world.Spawn("FlyingCoin", {30, 0, 6});
    world.Run(1);
    // The bundle covers 9 units a second towards lower x, so it is near 21 after one second and
    // still there after a paused one.
    EXPECT_NEAR(bundle.transform().position().x, 30 - 9, 0.05f);
    world.ui->SetPaused(true);
    world.Run(1);
    EXPECT_NEAR(bundle.transform().position().x, 30 - 9, 0.05f);
}

struct GunCase {
    GunType forced;
    // For a gun pickup, collectValue() holds the number of the button it will select, not an
    // amount of coins.
    int button;
};

class GunPickupDraw : public ::testing::TestWithParam<GunCase> {};

TEST_P(GunPickupDraw, AForcedTypeAlwaysGivesItsButton) {
    PickupWorld world;
    auto& gun = world.Spawn("GunPickup", {30, 0, 0});
    gun.ForcedGunType = GetParam().forced;
    // Repeated because a free draw could hit the right button by luck; twenty times in a row is
    // practically impossible.
    for (int i = 0; i < 20; ++i) {
        gun.ResetCoin(-1);
        EXPECT_EQ(gun.collectValue(), GetParam().button);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, GunPickupDraw,
                         ::testing::Values(GunCase{GunType::Sweep, 0}, GunCase{GunType::Missile, 1},
                                           GunCase{GunType::Explosion, 2}, GunCase{GunType::Laser, 3},
                                           GunCase{GunType::Timer, 4}));

// With 2000 draws, a share of 0.25 means about 500. The tolerance of 0.04 is 80 draws, roughly
// four standard deviations, so chance rarely fails it.
TEST(GunPickupDraw, AnAutomaticDrawFollowsTheShares) {
    PickupWorld world;
    auto& gun = world.Spawn("GunPickup", {30, 0, 0});
    int counts[5] = {};
    for (int i = 0; i < 2000; ++i) {
        gun.ResetCoin(-1);
        // These have to be ASSERTs: they end the test before a value outside 0 to 4 is used as an
        // index into counts.
        ASSERT_GE(gun.collectValue(), 0);
        ASSERT_LE(gun.collectValue(), 4);
        ++counts[gun.collectValue()];
    }
    const double shares[5] = {0.25, 0.25, 0.2, 0.1, 0.2};  // buttons 0 to 4
    for (int b = 0; b < 5; ++b) EXPECT_NEAR(counts[b] / 2000.0, shares[b], 0.04) << b;
}

TEST(GunPickupCollect, ArmsItsGunThroughTheControlAreaAndGivesNoCoins) {
    PickupWorld world;
    host::GameObject& area = world.Create("ControlArea");
    // The control area must be in place before the contact, because collecting the gun selects its
    // button there.
    world.ui->ControlArea = &area.AddComponent<game::ControlArea>();
    auto& gun = world.Spawn("GunPickup", {30, 0, 0});
    gun.ForcedGunType = GunType::Laser;
    gun.ResetCoin(-1);
    gun.OnTriggerEnter(*world.body);
    EXPECT_EQ(world.ui->ControlArea->selected(), 3);
    EXPECT_EQ(world.waves->StageCoinCounter, 0);
    EXPECT_FALSE(gun.Gfx->activeSelf());
    EXPECT_TRUE(gun.PickUpEffect->activeSelf());
}

// The parameter does two jobs: it seeds the world and decides the pause. Seeds 2 and 4 run paused,
// 1 and 3 do not.
class CoinVanish : public ::testing::TestWithParam<unsigned> {};

TEST_P(CoinVanish, AnUncollectedCoinGoesFiveToFiveAndAHalfSecondsAfterItsResetPausedOrNot) {
    PickupWorld world(GetParam());
    auto& coin = world.Spawn("DroppedCoin", {30, 0, 6});
    world.ui->SetPaused(GetParam() % 2 == 0);
    coin.ResetCoin(5);
    float t = 0;
    bool blinked = false;
    // Blinking switches the graphic off for moments, so a hidden graphic alone does not end the
    // wait; the blinking has to be over too. The 7 second cap stops a coin that never goes.
    while (coin.Gfx->activeSelf() || coin.Disappear->State == game::BlinkState::Blinking) {
        world.Step();
        t += test::TestWorld::kFrame;
        if (coin.Disappear->State == game::BlinkState::Blinking && !coin.Gfx->activeSelf()) blinked = true;
        if (t > 7) break;
    }
    EXPECT_GE(t, 5.0f);
    EXPECT_LE(t, 5.5f + 2 * test::TestWorld::kFrame);  // whole frames
    EXPECT_TRUE(blinked);
    EXPECT_FALSE(coin.CoinCollider->enabled());
    EXPECT_FALSE(coin.collected());
}

INSTANTIATE_TEST_SUITE_P(Seeds, CoinVanish, ::testing::Values(1u, 2u, 3u, 4u));

TEST(CoinVanish, ACollectedCoinStopsItsCountdown) {
    PickupWorld world;
    auto& coin = world.Spawn("DroppedCoin", {30, 0, 6});
    coin.ResetCoin(5);
    world.Run(1);
    coin.OnTriggerEnter(*world.body);
    EXPECT_EQ(coin.Disappear->State, game::BlinkState::None);
    // Together with the second before the pickup this makes 7 seconds, past the latest time an
    // uncollected coin would vanish.
    world.Run(6);
    EXPECT_EQ(world.save->Money, 5);
    EXPECT_TRUE(coin.collected());
}

}  // namespace
