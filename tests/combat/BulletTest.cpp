/*
 * Checks how the player's projectiles fly, deal damage and get spent, and how explosions wound or
 * kill. Tests build a fresh CombatWorld, place enemies or scenery, and make projectiles with
 * AddBullet, Fire or Beam. A contact comes about in one of two ways: the projectile has a collider
 * and flies into a hull while the world runs, or it has none and the test calls OnTriggerEnter by
 * hand, so that just the contacts written down take place. Time passes through Step and Run, and
 * the outcome is read from Health, Destroyed, Hit and whether the object is still shown.
 */
#include "aircraft/GunController.hpp"
#include "combat/BasicBullet.hpp"
#include "combat/CombatWorld.hpp"
#include "combat/ExplosionKiller.hpp"
#include "combat/LaserBullet.hpp"
#include "combat/MissileBullet.hpp"
#include "combat/PulseBullet.hpp"
#include "host/core/GameObject.hpp"
#include "host/math/Math.hpp"
#include "pickups/Block.hpp"

#include <gtest/gtest.h>

namespace {

using game::GunType;
using test::CombatWorld;

// A projectile of kind T at `position`, with a small trigger sphere unless told otherwise,
// turned so that its backward axis points up the screen as the shooter's templates are.
template <class T>
T& AddBullet(CombatWorld& world, glm::vec3 position, bool withCollider = true) {
    // Created dormant so that the place, the turn, the collider and the behaviour are all present
    // before Awaken brings the object to life.
    host::GameObject& go = world.scene.CreateDormant("Bullet");
    go.transform().SetPosition(position);
    go.transform().SetLocalRotation(host::math::Euler(0, -90, 0));
    if (withCollider) {
        auto& sphere = go.AddComponent<host::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.3f;
    }
    T& bullet = go.AddComponent<T>();
    world.scene.Awaken(go);
    return bullet;
}

// AddBullet plus a shot from the automatic gun. HitPower is written after Shoot, so the power
// given here is the one that counts, whatever Shoot does with the field.
template <class T>
T& Fire(CombatWorld& world, glm::vec3 position, float power, bool withCollider = true) {
    T& bullet = AddBullet<T>(world, position, withCollider);
    bullet.Shoot(GunType::Automatic);
    bullet.HitPower = power;
    return bullet;
}

// Asks for the state in the hierarchy, so a projectile under a hidden parent counts as hidden too.
bool Shown(const host::Component& c) { return c.gameObject().activeInHierarchy(); }

// The one-unit hulls stand 0.6 apart and overlap, so a bullet that stayed live after the first
// would surely meet the second. Half a second carries it up to 7.5 units, well past both. Only the
// first enemy pays: 10 - 2 = 8.
TEST(BulletSpending, ABasicBulletFliesUpAndSpendsItselfOnTheFirstEnemyOnly) {
    CombatWorld world;
    game::EnemyBase& first = world.AddEnemy("First", {4, 0, 0}, 10);
    game::EnemyBase& second = world.AddEnemy("Second", {4.6f, 0, 0}, 10);
    auto& bullet = Fire<game::BasicBullet>(world, {0, 0, 0}, 2);
    world.Run(0.5f);  // 15 units a second: it reaches both hulls
    EXPECT_FLOAT_EQ(first.Health, 8);
    EXPECT_FLOAT_EQ(second.Health, 10);
    EXPECT_TRUE(bullet.Hit);
    // Hit is already set by now, while hiding may come later. The test only demands that the
    // bullet is gone by the end of this stretch.
    world.Run(0.45f);
    EXPECT_FALSE(Shown(bullet));
}

// Same layout as for the basic bullet, but both enemies lose 3 exactly once, although the pulse
// overlaps each hull for several frames. It must end beyond x = 6.5, clear of the second hull,
// still shown and unspent.
TEST(BulletSpending, APulsePassesThroughAndHurtsEveryEnemyItMeets) {
    CombatWorld world;
    game::EnemyBase& first = world.AddEnemy("First", {4, 0, 0}, 10);
    game::EnemyBase& second = world.AddEnemy("Second", {4.6f, 0, 0}, 10);
    auto& pulse = Fire<game::PulseBullet>(world, {0, 0, 0}, 3);
    world.Run(0.7f);
    EXPECT_FLOAT_EQ(first.Health, 7);
    EXPECT_FLOAT_EQ(second.Health, 7);
    EXPECT_FALSE(pulse.Hit);
    EXPECT_TRUE(Shown(pulse));
    EXPECT_GT(pulse.transform().position().x, 6.5f);
}

// Power equal to health kills: 2 against 2 destroys the enemy and leaves its Health as it was.
// With 2.5 the hit is subtracted and 0.5 remains.
TEST(BulletSpending, AnEnemyAtExactlyThePowerDiesWithoutAHitAndOneAboveKeepsTheRest) {
    CombatWorld world;
    game::EnemyBase& exact = world.AddEnemy("Exact", {6, 0, 0}, 2);
    game::EnemyBase& more = world.AddEnemy("More", {6, 0, 4}, 2.5f);
    // Without a collider the bullet cannot meet a hull on its own, so this call is its only
    // contact.
    Fire<game::BasicBullet>(world, {0, 0, 0}, 2, false).OnTriggerEnter(CombatWorld::HullOf(exact));
    Fire<game::BasicBullet>(world, {0, 0, 0}, 2, false).OnTriggerEnter(CombatWorld::HullOf(more));
    EXPECT_TRUE(exact.Destroyed);
    EXPECT_FLOAT_EQ(exact.Health, 2);  // Hit was never called
    EXPECT_FALSE(more.Destroyed);
    EXPECT_FLOAT_EQ(more.Health, 0.5f);
}

// Two contacts by one bullet cost a single point, 10 - 1 = 9, because the first one spends it.
TEST(BulletSpending, ASpentBulletNoLongerHurtsAndADeadEnemyIsIgnored) {
    CombatWorld world;
    game::EnemyBase& enemy = world.AddEnemy("Enemy", {6, 0, 0}, 10);
    auto& bullet = Fire<game::BasicBullet>(world, {0, 0, 0}, 1, false);
    bullet.OnTriggerEnter(CombatWorld::HullOf(enemy));
    bullet.OnTriggerEnter(CombatWorld::HullOf(enemy));
    EXPECT_FLOAT_EQ(enemy.Health, 9);
    enemy.DestroyEnemy();
    // Noted after the kill has paid its score, so any change from here on would mean the dead
    // enemy was paid for twice.
    const int score = world.waves->StageScore;
    // A fresh pulse, since the bullet above is spent and would do nothing to a live enemy either.
    // Its power of 50 exceeds any health left.
    Fire<game::PulseBullet>(world, {0, 0, 0}, 50, false).OnTriggerEnter(CombatWorld::HullOf(enemy));
    EXPECT_EQ(world.waves->StageScore, score);
}

// A delay of 0 hides a bullet without a clip at once, while one with a clip stays until the clip
// has played out.
TEST(BulletSpending, DestroyBulletWaitsForTheExplosionClipAndCountsOnlyUnpausedTime) {
    CombatWorld world;
    auto& plain = Fire<game::BasicBullet>(world, {0, 0, 0}, 1, false);
    plain.DestroyBullet(0);
    EXPECT_FALSE(Shown(plain));  // in the same frame

    auto& clipped = AddBullet<game::BasicBullet>(world, {0, 0, 0}, false);
    clipped.BulletExplosionAnimation = host::AnimationClip{"Pop", 0.5f};
    clipped.Shoot(GunType::Automatic);
    clipped.DestroyBullet(0);
    world.ui->SetPaused(true);
    // A whole second passes here, twice the length of the clip, and none of it may count. After
    // the pause, 0.45 s is still short of the clip's 0.5 s and 0.55 s is beyond it.
    world.Run(1.0f);
    EXPECT_TRUE(Shown(clipped));
    world.ui->SetPaused(false);
    world.Run(0.45f);
    EXPECT_TRUE(Shown(clipped));
    world.Run(0.1f);
    EXPECT_FALSE(Shown(clipped));
}

// The pulse is included because enemies do not spend it; the announcement does, within a single
// step.
TEST(BulletSpending, AWaveAnnouncementSpendsBulletsAndPulsesInFlight) {
    CombatWorld world;
    auto& bullet = Fire<game::BasicBullet>(world, {0, 0, 0}, 1, false);
    auto& pulse = Fire<game::PulseBullet>(world, {0, 0, 2}, 1, false);
    world.ui->SetWaveAppearing(true);
    world.Step();
    EXPECT_TRUE(bullet.Hit);
    EXPECT_TRUE(pulse.Hit);
    world.Run(0.45f);
    EXPECT_FALSE(Shown(bullet));
    EXPECT_FALSE(Shown(pulse));
}

// One contact between a projectile and a block. The first three fields set the scene, the last
// three are what must be found afterwards.
struct BlockCase {
    float x;          // the block's distance up the screen
    bool wooden;
    bool missile;
    int hits;         // basic-bullet hits the block counted
    bool broken;
    bool spent;
};

class BulletOnBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BulletOnBlock, BlocksOnScreenOnlyTakeDamage) {
    const BlockCase c = GetParam();
    CombatWorld world;
    host::GameObject& crate = world.Create("Crate");
    crate.transform().SetPosition({c.x, 0, 0});
    auto& box = crate.AddComponent<host::BoxCollider>();
    game::Block& block = crate.AddComponent<game::Block>();
    block.IsWood = c.wooden;
    // Held through the base class, as OnTriggerEnter and Hit are used alike for both kinds below.
    game::BulletBehaviour* bullet = nullptr;
    if (c.missile) {
        bullet = &AddBullet<game::MissileBullet>(world, {0, 0, 0}, false);
        bullet->Shoot(GunType::Missile);
    } else {
        bullet = &Fire<game::BasicBullet>(world, {0, 0, 0}, 1, false);
    }
    // No step has run, so the projectile is still at the origin and the block's own x alone
    // decides whether the contact counts.
    bullet->OnTriggerEnter(box);
    EXPECT_EQ(block.hits(), c.hits);
    EXPECT_EQ(block.broken(), c.broken);
    EXPECT_EQ(bullet->Hit, c.spent);
}

// Being spent and doing damage are separate: on a block that is not wooden the basic bullet is
// used up yet counts no hit. Off the screen neither happens, even for a missile.
INSTANTIATE_TEST_SUITE_P(Blocks, BulletOnBlock,
                         ::testing::Values(BlockCase{8, false, false, 0, false, true},   // a basic bullet only counts on wood
                                           BlockCase{8, true, false, 1, false, true},
                                           BlockCase{8, false, true, 0, true, true},     // a missile breaks it outright
                                           BlockCase{40, true, false, 0, false, false},  // above the screen: untouched
                                           BlockCase{40, false, true, 0, false, false}));

TEST(BulletOnCrusher, ACrusherSpendsEveryProjectileButTheLaser) {
    CombatWorld world;
    host::GameObject& crusher = world.Create("Crusher");
    // The object has only this tag and a box, with no behaviour of its own, so the tag is what the
    // projectiles go by.
    crusher.SetTag("CRUSHER");
    auto& box = crusher.AddComponent<host::BoxCollider>();
    auto& bullet = Fire<game::BasicBullet>(world, {0, 0, 0}, 1, false);
    auto& laser = AddBullet<game::LaserBullet>(world, {0, 0, 0}, false);
    laser.Shoot(GunType::Laser);
    bullet.OnTriggerEnter(box);
    laser.OnTriggerEnter(box);
    EXPECT_TRUE(bullet.Hit);
    EXPECT_FALSE(laser.Hit);
}

// A chance of 101 makes all fifty shots critical and 0 makes none, so the random draws cannot sway
// the result.
TEST(BulletCritical, NoCriticalAtZeroChanceAndTriplePowerWhenTheChanceCoversEveryDraw) {
    CombatWorld world;
    auto& guns = world.Create("Guns").AddComponent<game::GunController>();
    for (float chance : {0.0f, 101.0f}) {
        guns.CriticalF = chance;
        game::EnemyBase& enemy = world.AddEnemy("Enemy", {6, 0, 0}, 1000);
        // The pop-up count runs on through both rounds, so each round compares against its own
        // starting value.
        const int popUps = world.effects->shown();
        // Each shot needs a new bullet, because a basic bullet is spent by its first contact.
        // Fifty plain hits of 2 leave 900 of 1000; at triple power, fifty hits of 6 leave 700.
        for (int shot = 0; shot < 50; ++shot)
            Fire<game::BasicBullet>(world, {0, 0, 0}, 2, false).OnTriggerEnter(CombatWorld::HullOf(enemy));
        EXPECT_FLOAT_EQ(enemy.Health, chance > 0 ? 1000 - 50 * 6 : 1000 - 50 * 2) << chance;
        // Plain hits show no pop-up at all, critical ones show one each, placed one unit below the
        // ship.
        EXPECT_EQ(world.effects->shown() - popUps, chance > 0 ? 50 : 0);
        if (chance > 0) {
            EXPECT_TRUE(world.effects->last().critical);
            EXPECT_EQ(world.effects->last().position, enemy.Ship->position() + glm::vec3(0, -1, 0));
        }
    }
}

// ---- laser -------------------------------------------------------------------------------

// The beam without a collider of its own, so that only its ticks deal damage here.
game::LaserBullet& Beam(CombatWorld& world) {
    auto& laser = AddBullet<game::LaserBullet>(world, {0, 0, 0}, false);
    laser.Shoot(GunType::Laser);
    // Set after Shoot, as in Fire. With a power of 1, the health lost by an ordinary enemy equals
    // the number of hits it took.
    laser.HitPower = 1;
    return laser;
}

// Contact itself deals the first damage, and the ticks follow for as long as the enemy is listed.
// The two enemies share health and build; the one named as a side cannon loses 10 where the other
// loses 1.
TEST(Laser, DamageTicksEvery013SecondsAndTenfoldOnASideCannon) {
    CombatWorld world;
    game::EnemyBase& enemy = world.AddEnemy("Enemy", {6, 0, 0}, 1000);
    game::EnemyBase& cannon = world.AddEnemy("SideCannonLeft", {6, 0, 3}, 1000);
    game::LaserBullet& laser = Beam(world);
    laser.OnTriggerEnter(CombatWorld::HullOf(enemy));
    laser.OnTriggerEnter(CombatWorld::HullOf(cannon));
    EXPECT_FLOAT_EQ(enemy.Health, 999);
    EXPECT_FLOAT_EQ(cannon.Health, 990);
    ASSERT_EQ(laser.enemies().size(), 2u);

    world.Step(7);  // 7/60 s: no tick yet
    EXPECT_FLOAT_EQ(enemy.Health, 999);
    world.Step(1);  // 8/60 s > 0.13 s
    EXPECT_FLOAT_EQ(enemy.Health, 998);
    EXPECT_FLOAT_EQ(cannon.Health, 980);
    // Eight more frames bring the next tick: the enemy has now taken the contact and two ticks,
    // 1000 - 3 = 997.
    world.Step(8);
    EXPECT_FLOAT_EQ(enemy.Health, 997);

    // Leaving takes the enemy off the list, so its health stands still. The cannon stays listed
    // and takes its third tick: 1000 - 4 * 10 = 960.
    laser.OnTriggerExit(CombatWorld::HullOf(enemy));
    world.Step(8);
    EXPECT_FLOAT_EQ(enemy.Health, 997);
    EXPECT_FLOAT_EQ(cannon.Health, 960);
}

// Moves the ship alone, not the plane's root, and the beam must be exactly there one step later.
// It is still shown after about 4.92 s and gone after about 5.12 s.
TEST(Laser, FollowsThePlaneAndEndsAfterItsTime) {
    CombatWorld world;
    game::LaserBullet& laser = Beam(world);
    world.player->Ship->SetPosition({0, 0, 2.5f});
    world.Step();
    EXPECT_EQ(laser.transform().position(), glm::vec3(0, 0, 2.5f));
    world.Run(4.9f);
    EXPECT_TRUE(Shown(laser));
    world.Run(0.2f);
    EXPECT_FALSE(Shown(laser));
}

// At x = 28 the contact costs one point, but the enemy is not put on the list. Half a second would
// hold three ticks of 0.13 s, and none may reach it.
TEST(Laser, AnEnemyAboveTheListingHeightIsHitOnceAndNotListed) {
    CombatWorld world;
    game::EnemyBase& far = world.AddEnemy("Far", {28, 0, 0}, 100);
    game::LaserBullet& laser = Beam(world);
    laser.OnTriggerEnter(CombatWorld::HullOf(far));
    EXPECT_FLOAT_EQ(far.Health, 99);
    EXPECT_TRUE(laser.enemies().empty());
    world.Run(0.5f);
    EXPECT_FLOAT_EQ(far.Health, 99);
}

// ---- missiles ----------------------------------------------------------------------------

TEST(Missile, WithoutATargetItFliesNinetyAheadToItsSideAndExpiresAfterEightSeconds) {
    // Indices 0 and 1 veer to negative z, 2 and above to positive; 7 shows that the rule is not
    // limited to small numbers.
    for (int index : {0, 1, 2, 7}) {
        CombatWorld world;
        world.follow->MainCamera = nullptr;  // no top edge: only the flight time spends it
        auto& missile = AddBullet<game::MissileBullet>(world, {0, 0, 1}, false);
        missile.Index = index;
        missile.Shoot(GunType::Missile);
        EXPECT_EQ(missile.target(), nullptr);
        const glm::vec3 end = missile.endTarget();
        EXPECT_FLOAT_EQ(end.x, 90);
        // Taken relative to the missile's starting z of 1: an end at z = 10 is a side offset of 9.
        // The size is checked as a range from 8 to 11.
        const float side = end.z - 1;
        EXPECT_GE(std::abs(side), 8) << index;
        EXPECT_LE(std::abs(side), 11) << index;
        EXPECT_EQ(side < 0, index < 2) << index;
        // Stops just short of eight seconds, and the next 0.1 s crosses the limit. Being spent
        // comes first, and by 0.45 s later the missile is hidden.
        world.Run(7.95f);
        EXPECT_FALSE(missile.Hit);
        world.Run(0.1f);
        EXPECT_TRUE(missile.Hit);
        world.Run(0.45f);
        EXPECT_FALSE(Shown(missile));
    }
}

// Of the three enemies only Near qualifies: one is behind the missile and one, 30 units ahead, is
// out of reach.
TEST(Missile, HomesOnAnEnemyAheadWithinReachAndHurtsItOnContact) {
    CombatWorld world;
    world.AddEnemy("Behind", {-5, 0, 0}, 10);
    world.AddEnemy("TooFar", {30, 0, 0}, 10);
    game::EnemyBase& near = world.AddEnemy("Near", {12, 0, 3}, 10);
    host::GameObject& go = world.scene.CreateDormant("Missile");
    go.AddComponent<host::SphereCollider>().isTrigger = true;
    auto& missile = go.AddComponent<game::MissileBullet>();
    world.scene.Awaken(go);
    missile.Shoot(GunType::Missile);
    // No step has run since Shoot, so the target is chosen in Shoot itself. It is the enemy's
    // ship, not its root.
    EXPECT_EQ(missile.target(), near.Ship);
    missile.HitPower = 4;
    world.Run(3.0f);
    EXPECT_FLOAT_EQ(near.Health, 6);
    EXPECT_TRUE(missile.Hit);
}

// Losing the target must neither spend the missile nor leave it aiming at the old place.
TEST(Missile, FliesOnPastATargetThatDiedAndExpiresLater) {
    CombatWorld world;
    world.follow->MainCamera = nullptr;  // no top edge: only the flight time spends it
    game::EnemyBase& target = world.AddEnemy("Target", {12, 0, 0}, 10);
    auto& missile = AddBullet<game::MissileBullet>(world, {0, 0, 0}, false);
    missile.Shoot(GunType::Missile);
    ASSERT_EQ(missile.target(), target.Ship);
    world.Step(5);
    target.DestroyEnemy();
    world.Step();
    // The new end is counted from where the missile is now. After a few frames of flight that lies
    // beyond 90, the x that a launch from the origin gives.
    EXPECT_GT(missile.endTarget().x, 90);
    // With the timer at 0 the full eight seconds still lie ahead: 7.9 s is too early, 8.1 s is
    // enough.
    EXPECT_FLOAT_EQ(missile.killTimer(), 0);
    world.Run(7.9f);
    EXPECT_FALSE(missile.Hit);
    world.Run(0.2f);
    EXPECT_TRUE(missile.Hit);
}

// ---- explosions --------------------------------------------------------------------------

struct ExplosionCase {
    // Passed on to ExplosionTakesHealth: the explosion then takes 51 points in place of killing an
    // ordinary enemy outright.
    bool takesHealth;
    bool boss;
    bool bossHull;  // the contact comes through the "ENEMY"-tagged hull
    float health;
    float healthAfter;
    // Kept apart from healthAfter because an outright kill leaves the health untouched.
    bool dead;
};

class Explosion : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(Explosion, KillsOutrightOrTakesHealth) {
    const ExplosionCase c = GetParam();
    CombatWorld world;
    // The flags are set in the callback, before the enemy awakes, since a boss's ship already
    // bears its "ENEMY" tag when AddEnemy returns.
    game::EnemyBase& enemy = world.AddEnemy<game::EnemyBase>("Enemy", {6, 0, 0}, c.health, [&](game::EnemyBase& e) {
        e.ExplosionTakesHealth = c.takesHealth;
        e.IsBoss = c.boss;
    });
    host::Collider* col = &CombatWorld::HullOf(enemy);
    // Stands for a boss part other than the hull: a child of the ship with a collider but no tag.
    // Ordinary enemies are met through their hull in any case.
    if (c.boss && !c.bossHull) {
        host::GameObject& turret = world.Create("Turret", enemy.Ship);
        col = &turret.AddComponent<host::BoxCollider>();
    }
    world.waves->BossMode = c.boss;
    auto& explosion = world.Create("Explosion").AddComponent<game::ExplosionKiller>();
    explosion.OnTriggerEnter(*col);
    EXPECT_FLOAT_EQ(enemy.Health, c.healthAfter);
    EXPECT_EQ(enemy.Destroyed, c.dead);
}

// Here death needs health below zero: 51 - 51 = 0 survives and 50 - 51 = -1 dies, unlike a bullet,
// which kills at exactly its power. For a boss that takes health both amounts add up: 100 - 51 -
// 30 = 19.
INSTANTIATE_TEST_SUITE_P(Rules, Explosion,
                         ::testing::Values(ExplosionCase{false, false, false, 500, 500, true},  // outright
                                           ExplosionCase{true, false, false, 100, 49, false},   // 51
                                           ExplosionCase{true, false, false, 51, 0, false},     // exactly 0 lives
                                           ExplosionCase{true, false, false, 50, -1, true},
                                           ExplosionCase{false, true, true, 100, 70, false},    // 30 on the hull
                                           ExplosionCase{false, true, false, 100, 100, false},  // other parts: nothing
                                           ExplosionCase{false, true, true, 20, -10, true},
                                           ExplosionCase{true, true, true, 100, 19, false}));   // 51 + 30

}  // namespace
