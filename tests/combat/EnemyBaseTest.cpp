/*
 * Checks an enemy's life from hits through death to revival: what a kill pays in score, combo,
 * counters and coins, and what Reset restores. Hit only changes the health, while DestroyEnemy
 * carries out the death and its rewards, so the tests call the two separately. The results are
 * read from the services of CombatWorld, which keep their totals from kill to kill within a test.
 * The last test covers the enemy's own clock, StateTimer, which also times the hit flash.
 */
#include "combat/EnemyBase.hpp"

#include "combat/CombatWorld.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"

#include <gtest/gtest.h>

namespace {

using test::CombatWorld;

// An enemy that differs from the default only in its score, set before it awakes. All of them
// stand on the same spot, which does no harm because they are killed by direct calls.
game::EnemyBase& Scorer(CombatWorld& world, const std::string& name, int destroyScore) {
    return world.AddEnemy<game::EnemyBase>(name, {10, 0, 0}, 5, [&](game::EnemyBase& e) { e.DestroyScore = destroyScore; });
}

// A base score of 3 pays 30 for the first kill, 40 for the second and 45 for the third while the
// combo runs, 115 together. StageEnemyKills holds that same sum, not the number of kills, and
// KillCounter grows by the base score, 3 * 3 = 9.
TEST(EnemyDeath, KillScoreGrowsWithTheRunningComboAndFallsBackOnceTheWindowCloses) {
    CombatWorld world;
    game::EnemyBase& a = Scorer(world, "A", 3);
    game::EnemyBase& b = Scorer(world, "B", 3);
    game::EnemyBase& c = Scorer(world, "C", 3);
    game::EnemyBase& d = Scorer(world, "D", 3);

    a.DestroyEnemy();
    EXPECT_EQ(world.waves->StageScore, 30);
    EXPECT_EQ(world.effects->last().value, 30);
    world.Run(1.0f);  // inside the 2.5 s window
    b.DestroyEnemy();
    EXPECT_EQ(world.effects->last().value, 40);
    c.DestroyEnemy();
    EXPECT_EQ(world.effects->last().value, 45);
    EXPECT_EQ(world.waves->StageScore, 115);
    EXPECT_EQ(world.waves->StageEnemyKills, 115);
    // The kill counter takes the base score, not the kill score.
    EXPECT_EQ(world.save->KillCounter, 9);

    // Longer than the 2.5 s window, counted from the last kill. The closed combo of three is
    // booked as 30 in StageComboScore and not in StageScore, which only gains the next kill's 30:
    // 115 + 30 = 145.
    world.Run(2.6f);  // the window closes on three kills
    EXPECT_EQ(world.waves->StageComboScore, 30);
    d.DestroyEnemy();
    EXPECT_EQ(world.effects->last().value, 30);
    EXPECT_EQ(world.waves->StageScore, 145);
}

// Only the ship is hidden, so its position can still be compared with that of the score pop-up.
TEST(EnemyDeath, TheDeathSequenceHidesTheShipAndMarksTheEnemy) {
    CombatWorld world;
    game::EnemyBase& enemy = Scorer(world, "Enemy", 1);
    enemy.DestroyEnemy();
    EXPECT_TRUE(enemy.Destroyed);
    EXPECT_FALSE(CombatWorld::Shown(enemy.Ship->gameObject()));
    EXPECT_TRUE(CombatWorld::Shown(enemy.gameObject()));  // the object itself stays
    EXPECT_EQ(world.effects->last().position, enemy.Ship->position());
}

TEST(EnemyDeath, ABossFoldsTheKillCounterIntoTheTotalAndCompletesTheBossLevel) {
    CombatWorld world;
    // IsBoss is set before the enemy awakes, and the ship already carries its tag when AddEnemy
    // returns.
    game::EnemyBase& boss = world.AddEnemy<game::EnemyBase>("Boss", {10, 0, 0}, 100, [](game::EnemyBase& e) {
        e.IsBoss = true;
        e.DestroyScore = 50;
    });
    EXPECT_TRUE(boss.Ship->gameObject().CompareTag("ENEMY"));
    world.save->KillCounter = 37;
    world.save->TotalKillCounter = 100;
    world.waves->BossMode = true;
    // Compared as a difference, so the test does not depend on the value the save record starts
    // with.
    const int bosses = world.save->BossCounter;

    // The 37 open kills move into the total, 100 + 37 = 137, and the counter returns to 0; the
    // boss's own base score of 50 shows up in neither. StageScore gets 50 * 10 = 500.
    boss.DestroyEnemy();
    EXPECT_EQ(world.save->TotalKillCounter, 137);
    EXPECT_EQ(world.save->KillCounter, 0);
    EXPECT_EQ(world.save->BossCounter, bosses + 1);
    EXPECT_FALSE(world.waves->BossMode);
    EXPECT_EQ(world.waves->StageScore, 500);
}

// Chances of 0 and 100 only, so that the number of coins never depends on a random draw.
struct CoinCase {
    int probability;
    int plane;
    bool manyCoins;
    int coinsPerKill;
};

class EnemyCoins : public ::testing::TestWithParam<CoinCase> {};

TEST_P(EnemyCoins, DropByChanceWithFourMoreForManyCoins) {
    const CoinCase c = GetParam();
    CombatWorld world;
    world.player->CurrentPlane = c.plane;
    game::EnemyBase& enemy = world.AddEnemy<game::EnemyBase>("Enemy", {10, 0, 2}, 5, [&](game::EnemyBase& e) {
        e.CollectableProbability = c.probability;
        e.ManyCoins = c.manyCoins;
    });
    // Reset revives the enemy between kills, so one object gives three drops. With many coins that
    // makes 3 * 5 = 15 shots.
    for (int kill = 0; kill < 3; ++kill) {
        enemy.Reset();
        enemy.DestroyEnemy();
    }
    EXPECT_EQ(world.spawner->shots(), 3 * c.coinsPerKill);
}

// The chance is decided before the extra coins: at 0 even ManyCoins yields nothing, and at 100 it
// adds four to the usual one.
INSTANTIATE_TEST_SUITE_P(Chances, EnemyCoins,
                         ::testing::Values(CoinCase{0, 1, false, 0},     // none even on the coin-boost plane
                                           CoinCase{0, 0, true, 0},
                                           CoinCase{100, 0, false, 1},  // always
                                           CoinCase{100, 1, false, 1},
                                           CoinCase{100, 0, true, 5}));

TEST(EnemyCoins, ManyCoinsScattersFourAroundTheShipAndOneAtTheEnemyUnderTheWave) {
    CombatWorld world;
    game::EnemyBase& enemy = world.AddEnemy<game::EnemyBase>("Enemy", {10, 0, 2}, 5, [](game::EnemyBase& e) {
        e.CollectableProbability = 100;
        e.ManyCoins = true;
    });
    // Moves the ship off its root, to (11, 0, 2) while the root stays at (10, 0, 2), so the coins
    // placed around the ship differ from a ring around the root.
    enemy.Ship->SetLocalPosition({1, 0, 0});
    enemy.DestroyEnemy();
    ASSERT_EQ(world.ShownCoins(), 5);
    const glm::vec3 ship = enemy.Ship->position();
    // Listed in the order the coins are dropped, because each entry is compared with the coin of
    // the same index.
    const std::vector<glm::vec3> expected{ship + glm::vec3(0, 0, -1), ship + glm::vec3(0, 0, 1), ship + glm::vec3(1, 0, 0),
                                          ship + glm::vec3(-1, 0, 0), enemy.transform().position()};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const host::Transform& coin = world.spawner->coins()[i]->transform();
        // The coins hang under the wave and not under the enemy.
        EXPECT_EQ(coin.parent(), &world.wave->transform());
        // Placed there; the pop-out only changes its height.
        EXPECT_NEAR(coin.position().x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(coin.position().z, expected[i].z, 1e-4f) << i;
    }
}

// Health goes from 5 to 3 by the hit and is back at 5 after Reset, along with the ship's place,
// its visibility and the clock.
TEST(EnemyHealth, ResetRevivesAtTheStartButKeepsARaisedHealth) {
    CombatWorld world;
    game::EnemyBase& enemy = world.AddEnemy<game::EnemyBase>("Enemy", {10, 0, 0}, 5);
    enemy.Ship->SetLocalPosition({3, 0, 1});
    enemy.Hit(2);
    enemy.DestroyEnemy();
    enemy.Reset();
    EXPECT_FALSE(enemy.Destroyed);
    EXPECT_TRUE(CombatWorld::Shown(enemy.Ship->gameObject()));
    EXPECT_FLOAT_EQ(enemy.Health, 5);
    EXPECT_EQ(enemy.Ship->localPosition(), glm::vec3(0));
    EXPECT_FLOAT_EQ(enemy.StateTimer, 0);

    // A negative hit heals: 5 + 4 = 9. Reset only fills up to the starting health, so it leaves
    // the 9 alone.
    enemy.Hit(-4);  // healed above the maximum
    enemy.Reset();
    EXPECT_FLOAT_EQ(enemy.Health, 9);
}

TEST(EnemyHealth, ZeroHealthByHitAloneIsNotDeathAndShowsNoFlash) {
    CombatWorld world;
    host::GameObject* flash = nullptr;
    game::EnemyBase& enemy = world.AddEnemy<game::EnemyBase>("Enemy", {10, 0, 0}, 4, [&](game::EnemyBase& e) {
        // AddEnemy assigns Ship before it calls this callback, so the flash can be made a child of
        // it here.
        flash = &world.scene.CreateDormant("Flash", e.Ship);
        flash->SetActive(false);
        flash->AddComponent<host::Animator>();
        e.HitEffect = flash;
    });
    enemy.Hit(1);
    EXPECT_TRUE(CombatWorld::Shown(*flash));
    EXPECT_TRUE(enemy.hitEffectOn);
    world.Run(0.4f);  // the flash lasts 0.3 s of the enemy's clock
    EXPECT_FALSE(CombatWorld::Shown(*flash));

    // Takes the remaining 3 points. The hit that empties the health shows no flash, and death is
    // left to whoever dealt it: a few steps later the ship is still there and nothing was scored.
    enemy.Hit(3);
    EXPECT_FLOAT_EQ(enemy.Health, 0);
    EXPECT_FALSE(CombatWorld::Shown(*flash));
    EXPECT_FALSE(enemy.Destroyed);
    world.Step(3);
    EXPECT_TRUE(CombatWorld::Shown(enemy.Ship->gameObject()));
    EXPECT_EQ(world.waves->StageScore, 0);
}

TEST(EnemyClock, StateTimerStopsWhilePausedOrFrozen) {
    CombatWorld world;
    game::EnemyBase& enemy = world.AddEnemy<game::EnemyBase>("Enemy", {10, 0, 0}, 4);
    world.Run(1.0f);
    const float running = enemy.StateTimer;
    EXPECT_NEAR(running, 1.0f, 0.05f);
    // The freeze and the pause are tried one after the other, each without the other, so each must
    // stop the clock by itself.
    world.ui->SetBoomTime(true);
    world.Run(1.0f);
    world.ui->SetBoomTime(false);
    world.ui->SetPaused(true);
    world.Run(1.0f);
    EXPECT_FLOAT_EQ(enemy.StateTimer, running);
}

}  // namespace
