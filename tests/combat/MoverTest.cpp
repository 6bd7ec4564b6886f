/*
 * Checks how moving and ramming enemies, contact killers and small motion helpers behave over
 * simulated time. The tests build a new CombatWorld, configure an object before it wakes where its
 * start-up needs that, then advance frames with Run or Step and compare positions, flags and
 * counters. Contact tests call OnTriggerEnter directly with a collider, so they do not depend on
 * bodies really overlapping. Rewards are read from shared state in the world: the stage score, the
 * spawner's shots and the save's counters.
 */
#include "combat/CombatWorld.hpp"
#include "combat/DestroyOnContact.hpp"
#include "combat/DiagonalEnemy.hpp"
#include "combat/EnemyAnimationControl.hpp"
#include "combat/EnemyKiller.hpp"
#include "combat/EnemySideMove.hpp"
#include "host/anim/Animator.hpp"
#include "combat/MovingEnemy.hpp"
#include "combat/RammerEnemy.hpp"
#include "combat/ThreeSixtyEnemy.hpp"
#include "host/core/GameObject.hpp"
#include "host/math/Math.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::CombatWorld;

TEST(Rammer, AimsAtThePlaneThenChargesAndVanishesWithoutRewardsAtItsChargePoint) {
    CombatWorld world;
    world.player->Ship->SetPosition({0, 0, 3});
    // A drop chance of 100 makes the later check for zero spawner shots meaningful: a rewarded
    // death would be sure to drop something.
    auto& rammer = world.AddEnemy<game::RammerEnemy>("Rammer", {12, 0, -3}, 5,
                                                     [](game::RammerEnemy& e) { e.CollectableProbability = 100; });
    rammer.Reset();
    world.Run(0.05f);
    EXPECT_EQ(rammer.Ship->position(), glm::vec3(12, 0, -3));  // the start delay
    world.Run(3.0f);
    ASSERT_TRUE(rammer.charging());
    // The charge point lies 30 units beyond the plane, on the line from the rammer.
    EXPECT_LT(rammer.endTarget().x, -10);
    // With the plane still at (0, 0, 3), the line from (12, 0, -3) has direction about (-0.89, 0,
    // 0.45), so the point is near (-26.8, 0, 16.4). The bounds are loose and check only that it
    // lies well past the plane.
    EXPECT_GT(rammer.endTarget().z, 3);
    world.Run(6.0f);
    EXPECT_TRUE(rammer.Destroyed);
    world.Step();
    EXPECT_FALSE(CombatWorld::Shown(rammer.Ship->gameObject()));
    // Reaching the charge point sets Destroyed but is not a kill by the player, so score, drop and
    // kill count all stay at 0.
    EXPECT_EQ(world.waves->StageScore, 0);
    EXPECT_EQ(world.spawner->shots(), 0);
    EXPECT_EQ(world.save->KillCounter, 0);
}

TEST(Rammer, StandsStillInTimeFreeze) {
    CombatWorld world;
    auto& rammer = world.AddEnemy<game::RammerEnemy>("Rammer", {12, 0, 0}, 5);
    rammer.Reset();
    world.ui->SetBoomTime(true);
    world.Run(1.0f);
    EXPECT_EQ(rammer.Ship->position(), glm::vec3(12, 0, 0));
}

TEST(Rammer, KillsAnotherLivingEnemyOnceAndLeavesRammersAndTheDeadAlone) {
    CombatWorld world;
    auto& rammer = world.AddEnemy<game::RammerEnemy>("Rammer", {12, 0, 0}, 5);
    auto& other = world.AddEnemy<game::RammerEnemy>("OtherRammer", {12, 0, 4}, 5);
    game::EnemyBase& victim = world.AddEnemy<game::EnemyBase>("Victim", {12, 0, 8}, 5, [](game::EnemyBase& e) { e.DestroyScore = 2; });
    rammer.OnTriggerEnter(CombatWorld::HullOf(other));
    EXPECT_FALSE(other.Destroyed);
    rammer.OnTriggerEnter(CombatWorld::HullOf(victim));
    EXPECT_TRUE(victim.Destroyed);
    // Each unit of DestroyScore pays ten points: 2 gives 20 here, as 4 gives 40 for the turret
    // below.
    EXPECT_EQ(world.waves->StageScore, 20);
    rammer.OnTriggerEnter(CombatWorld::HullOf(victim));
    EXPECT_EQ(world.waves->StageScore, 20);  // paid once per life
    // The score and this counter do not move together: after the three contacts the score holds
    // one payment while KillCounter is 2.
    EXPECT_EQ(world.save->KillCounter, 2);
}

TEST(Rammer, ABossRammedTwiceCompletesItsLevelOnce) {
    CombatWorld world;
    auto& rammer = world.AddEnemy<game::RammerEnemy>("Rammer", {12, 0, 0}, 5);
    game::EnemyBase& boss = world.AddEnemy<game::EnemyBase>("Boss", {14, 0, 0}, 500, [](game::EnemyBase& e) { e.IsBoss = true; });
    // The contact is made in boss mode, and the counter is compared with its earlier value.
    // Setting the mode again before the second contact keeps an ended boss mode from being what
    // prevents a second count.
    world.waves->BossMode = true;
    const int bosses = world.save->BossCounter;
    rammer.OnTriggerEnter(CombatWorld::HullOf(boss));
    world.waves->BossMode = true;  // as a following boss level would be
    rammer.OnTriggerEnter(CombatWorld::HullOf(boss));
    EXPECT_EQ(world.save->BossCounter, bosses + 1);
}

TEST(DestroyOnContactTest, KillsALivingEnemyWithItsRewards) {
    CombatWorld world;
    game::EnemyBase& enemy = world.AddEnemy("Enemy", {6, 0, 0}, 5);
    auto& breaker = world.Create("Breaker").AddComponent<game::DestroyOnContact>();
    breaker.OnTriggerEnter(CombatWorld::HullOf(enemy));
    // The second contact meets an enemy already destroyed, so the score must stay at 10, not reach
    // 20.
    breaker.OnTriggerEnter(CombatWorld::HullOf(enemy));
    EXPECT_TRUE(enemy.Destroyed);
    EXPECT_EQ(world.waves->StageScore, 10);
}

TEST(ThreeSixty, LeavesItsWaveAdvancesAndDiesWithRewardsWhenTheNextWaveIsAnnounced) {
    CombatWorld world;
    auto& turret = world.AddEnemy<game::ThreeSixtyEnemy>("Turret", {20, 0, 2}, 50, [](game::ThreeSixtyEnemy& e) {
        e.DestroyScore = 4;
        e.CollectableProbability = 100;
    });
    // The turret hangs under the wave controller instead of its own wave, and the change of parent
    // must leave its world position as it was.
    EXPECT_EQ(turret.transform().parent(), &world.waves->transform());
    EXPECT_EQ(turret.transform().position(), glm::vec3(20, 0, 2));
    world.Run(1.0f);
    // From 20, one second at 7 gives 13; the tolerance is a little more than one frame of travel,
    // 7/60 or about 0.12.
    EXPECT_NEAR(turret.Ship->position().x, 13, 0.2f);  // 7 a second

    world.ui->SetWaveAppearing(true);
    world.Step();
    EXPECT_TRUE(turret.Destroyed);
    EXPECT_EQ(world.waves->StageScore, 40);
    EXPECT_EQ(world.spawner->shots(), 1);

    world.ui->SetWaveAppearing(false);
    turret.Reset();
    // Reset has to undo both the change of parent and the advance, or the turret would not return
    // with its wave.
    EXPECT_EQ(turret.transform().parent(), &world.wave->transform());
    EXPECT_EQ(turret.transform().localPosition(), glm::vec3(20, 0, 2));
}

TEST(MovingEnemyTest, WaitsFiveSecondsThenAdvancesAndSteersInsideTheField) {
    CombatWorld world;
    // Turned as the shipped template is, so that its right axis lies across the screen.
    auto& mover = world.AddEnemy<game::MovingEnemy>("Mover", {20, 0, 0}, 5, [](game::MovingEnemy& e) {
        e.transform().SetLocalRotation(host::math::Euler(0, 90, 0));
    });
    mover.Ship->SetLocalRotation(host::math::Euler(0, 180, 0));
    mover.Reset();
    world.Run(4.9f);
    EXPECT_NEAR(glm::distance(mover.Ship->position(), glm::vec3(20, 0, 0)), 0, 1e-4f);
    float minZ = 0, maxZ = 0;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        minZ = std::min(minZ, mover.Ship->position().z);
        maxZ = std::max(maxZ, mover.Ship->position().z);
        EXPECT_LE(std::abs(mover.easing), game::MovingEnemy::MAX_EASING + 0.2f);
    }
    // The runs total 4.9 + 10 = 14.9 s, of which 9.9 s are after the wait: 20 - 24.75 = -4.75.
    EXPECT_NEAR(mover.Ship->position().x, 20 - 2.5f * 9.9f, 0.1f);  // from 5 s on
    EXPECT_GT(maxZ - minZ, 1.0f);
    // The larger of -minZ and maxZ is the farthest the ship strayed to either side, so one check
    // covers both edges.
    EXPECT_LT(std::max(-minZ, maxZ), game::MovingEnemy::kFieldEdge);
}

TEST(DiagonalEnemyTest, SpinsForAFifthOfASecondEveryTwoSeconds) {
    CombatWorld world;
    host::Transform* blade = nullptr;
    auto& spinner = world.AddEnemy<game::DiagonalEnemy>("Spinner", {10, 0, 0}, 5, [&](game::DiagonalEnemy& e) {
        // The blade is made and assigned while the enemy is still being configured, so the
        // reference is set before it wakes.
        blade = &world.scene.CreateDormant("Blade", e.Ship).transform();
        e.RotatorTransform = blade;
    });
    spinner.Reset();
    int spinning = 0;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        const glm::quat before = blade->localRotation();
        world.Step();
        // Counts frames in which the blade really turned. Two spins of 0.2 s at 60 frames a second
        // are 12 frames each, hence 24, with one frame of slack per spin.
        if (host::math::Angle(before, blade->localRotation()) > 1) ++spinning;
    }
    // From 5 s on: a first wait of 1 s, then 0.2 s on and 1.8 s off, twice in 4 s.
    EXPECT_NEAR(spinning, 24, 2);
}

TEST(EnemySideMoveTest, SlidesBetweenTheEndsAlongItsVectorOnly) {
    CombatWorld world;
    host::GameObject& go = world.Create("Cannon", &world.wave->transform());
    go.transform().SetLocalPosition({8, 1, 0});
    auto& slide = go.AddComponent<game::EnemySideMove>();
    slide.Speed = 2;
    // MoveLength is the whole travel, not the reach to one side: 8 centred on the starting z of 0
    // runs from -4 to 4.
    slide.MoveLength = 8;
    float minZ = 0, maxZ = 0;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        minZ = std::min(minZ, go.transform().localPosition().z);
        maxZ = std::max(maxZ, go.transform().localPosition().z);
    }
    EXPECT_NEAR(minZ, -4, 0.5f);
    EXPECT_NEAR(maxZ, 4, 0.5f);
    // Exact comparisons, because the slide must leave the other two axes untouched, without even
    // rounding drift.
    EXPECT_EQ(go.transform().localPosition().x, 8);
    EXPECT_EQ(go.transform().localPosition().y, 1);
}

TEST(EnemyKillerTest, HitsThePlaneOnContactAtMostOnceInTwoUnpausedSeconds) {
    CombatWorld world;
    // The collider sits on a child of the ship, so the killer has to recognise the plane from a
    // part below it.
    host::GameObject& wing = world.Create("Wing", world.player->Ship);
    auto& planeBody = wing.AddComponent<host::SphereCollider>();
    auto& crateBody = world.Create("Crate").AddComponent<host::BoxCollider>();
    auto& killer = world.Create("Killer").AddComponent<game::EnemyKiller>();

    killer.OnTriggerEnter(crateBody);
    EXPECT_FALSE(killer.hitPending());
    killer.OnTriggerEnter(planeBody);
    EXPECT_TRUE(killer.hitPending());
    killer.SetPaused(true);
    world.Run(3.0f);
    EXPECT_TRUE(killer.hitPending());  // paused time does not count
    killer.SetPaused(false);
    // Only unpaused time adds up: 1.9 s leaves the hit pending, and 0.2 s more makes 2.1 s, past
    // the limit of 2.
    world.Run(1.9f);
    EXPECT_TRUE(killer.hitPending());
    world.Run(0.2f);
    EXPECT_FALSE(killer.hitPending());
}

TEST(EnemyAnimationControlTest, StartsTheAnimatorAfterItsWaitAndHoldsItInTimeFreeze) {
    CombatWorld world;
    host::GameObject& go = world.scene.CreateDormant("Animated", &world.wave->transform());
    auto& animator = go.AddComponent<host::Animator>();
    // A speed other than 1 shows that the end of the freeze restores the animator's own speed and
    // not a default.
    animator.Speed = 1.5f;
    auto& control = go.AddComponent<game::EnemyAnimationControl>();
    control.WaitTimeBefeforeStart = 1;
    // The object stays dormant until speed and wait are set, since waking it is what switches the
    // animator off and begins the wait.
    world.scene.Awaken(go);
    EXPECT_FALSE(animator.enabled());
    world.Run(0.9f);
    EXPECT_FALSE(animator.enabled());
    world.Run(0.2f);
    EXPECT_TRUE(animator.enabled());

    world.ui->SetBoomTime(true);
    world.Step();
    EXPECT_FLOAT_EQ(animator.Speed, 0);
    world.ui->SetBoomTime(false);
    world.Step();
    EXPECT_FLOAT_EQ(animator.Speed, 1.5f);

    control.Reset();
    EXPECT_FALSE(animator.enabled());
    // Reset starts the full wait again, so the animator needs another second, not just the next
    // frame.
    world.Run(1.1f);
    EXPECT_TRUE(animator.enabled());
}

}  // namespace
