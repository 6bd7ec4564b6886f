/*
 * Checks the enemies' shots, missiles and beam against the plane and against what stops them, and
 * one case of the player's laser. Projectiles are spawned from the shipped content templates, so
 * the speeds and sizes measured here are those of the templates. A basic shot ends in two ways: an
 * obstacle spends it at once, while the plane makes it blink enlarged for a while before it is
 * spent. In both cases its object stays active, so that it can be fired again.
 */
#include "combat/BulletBehaviour.hpp"
#include "combat/EnemyBasicBullet.hpp"
#include "combat/EnemyFireWorld.hpp"
#include "combat/EnemyMissileBullet.hpp"
#include "combat/ExplosionKiller.hpp"
#include "combat/Laser.hpp"
#include "combat/LaserBullet.hpp"
#include "host/core/GameObject.hpp"
#include "host/data/Content.hpp"
#include "host/physics/BoxCollider.hpp"
#include "pickups/Block.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using test::EnemyFireWorld;

// A copy of a shipped projectile template at `position`, fired along `direction`.
template <class T>
T& Launch(EnemyFireWorld& world, const char* templateName, glm::vec3 position, glm::vec3 direction) {
    host::GameObject* go = world.engine.Get<host::Content>().Spawn(templateName, world.scene, nullptr);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a reference.
    EXPECT_NE(go, nullptr);
    go->transform().SetPosition(position);
    T& shot = *go->GetComponent<T>();
    shot.Shoot(direction);
    return shot;
}

// Needs a collider on the plane's ship, as the pointer is followed without a check.
host::Collider& PlaneBody(EnemyFireWorld& world) { return *world.player->Ship->gameObject().GetComponent<host::Collider>(); }

enum class Stopper { Block, Crusher, Explosion };

class EnemyShotStopped : public ::testing::TestWithParam<Stopper> {};

TEST_P(EnemyShotStopped, ByABlockACrusherOrAnExplosionWithoutHarm) {
    EnemyFireWorld world(true);
    host::GameObject& thing = world.Create("Thing");
    auto& box = thing.AddComponent<host::BoxCollider>();
    // A block and an explosion are recognised by their component, a crusher by its tag alone. The
    // box is the same for all three.
    switch (GetParam()) {
        case Stopper::Block: thing.AddComponent<game::Block>(); break;
        case Stopper::Crusher: thing.SetTag("CRUSHER"); break;
        case Stopper::Explosion: thing.AddComponent<game::ExplosionKiller>(); break;
    }
    auto& shot = Launch<game::EnemyBasicBullet>(world, "EnemyBullet", {4, 0, 0}, {-1, 0, 0});
    shot.OnTriggerEnter(box);
    EXPECT_TRUE(shot.Hit);
    EXPECT_FALSE(shot.BulletChild->activeSelf());
    EXPECT_TRUE(shot.gameObject().activeSelf());  // the weapon reuses or hides it
    shot.OnTriggerEnter(PlaneBody(world));        // spent: the plane is safe
    EXPECT_EQ(world.waves->StageHitCounter, 0);
    // Taken after the shot is spent, and compared exactly half a second later.
    const glm::vec3 at = shot.transform().position();
    world.Run(0.5f);
    EXPECT_EQ(shot.transform().position(), at);  // a spent shot stops
}

INSTANTIATE_TEST_SUITE_P(Stoppers, EnemyShotStopped,
                         ::testing::Values(Stopper::Block, Stopper::Crusher, Stopper::Explosion));

// Contact counts one hit but does not spend the shot: Hit stays false for the whole blink and
// turns true only at its end, after 2.2 s.
TEST(EnemyShotOnThePlane, HitsOnceThenBlinksEnlargedForTwoSecondsAndAFifthThenVanishes) {
    EnemyFireWorld world(true);
    auto& shot = Launch<game::EnemyBasicBullet>(world, "EnemyBullet", {6, 0, 0}, {-1, 0, 0});
    const glm::vec3 size = shot.BulletChild->transform().localScale();
    // The flight of 6 units takes about a second; the limit of 120 frames keeps a shot that misses
    // from looping forever.
    int frames = 0;
    while (world.waves->StageHitCounter == 0 && frames++ < 120) world.Step();  // 6 units a second
    ASSERT_EQ(world.waves->StageHitCounter, 1);
    EXPECT_FALSE(shot.Hit);
    EXPECT_TRUE(shot.blinking());
    EXPECT_NEAR(glm::distance(shot.BulletChild->transform().localScale(), size * 1.2f), 0, 1e-5f);

    // Both states must turn up within 2.1 s, which tells blinking from a child that simply stays
    // on or off.
    bool shown = false, hidden = false;
    for (float t = 0; t < 2.1f; t += test::TestWorld::kFrame) {
        world.Step();
        (shot.BulletChild->activeSelf() ? shown : hidden) = true;
    }
    EXPECT_TRUE(shown && hidden);
    EXPECT_FALSE(shot.Hit);
    // Brings the time since contact to about 2.3 s, past the end of the blink. The child is then
    // hidden and has exactly its old size again.
    world.Run(0.2f);
    EXPECT_TRUE(shot.Hit);
    EXPECT_FALSE(shot.blinking());
    EXPECT_FALSE(shot.BulletChild->activeSelf());
    EXPECT_EQ(shot.BulletChild->transform().localScale(), size);
}

// If the enlarged size survived reuse, the next blink would start from it and reach 1.2 * 1.2 =
// 1.44 times the template's size.
TEST(EnemyShotOnThePlane, AShotTakenBackMidBlinkGetsItsOwnSizeBack) {
    EnemyFireWorld world(true);
    auto& shot = Launch<game::EnemyBasicBullet>(world, "EnemyBullet", {0.5f, 0, 0}, {-1, 0, 0});
    const glm::vec3 size = shot.BulletChild->transform().localScale();
    shot.OnTriggerEnter(PlaneBody(world));
    ASSERT_TRUE(shot.blinking());
    shot.gameObject().SetActive(false);  // the weapon reuses it
    shot.gameObject().SetActive(true);
    shot.Shoot({-1, 0, 0});
    EXPECT_EQ(shot.BulletChild->transform().localScale(), size);
}

TEST(EnemyBasicShot, FliesAlongItsDirectionFacingIt) {
    EnemyFireWorld world;
    // Gives (-0.6, 0, 0.8), of length 1, so that direction times BulletSpeed is the distance
    // covered in one second.
    const glm::vec3 direction = glm::normalize(glm::vec3(-3, 0, 4));
    auto& shot = Launch<game::EnemyBasicBullet>(world, "EnemyBullet", {10, 0, 0}, direction);
    EXPECT_NEAR(glm::distance(shot.transform().forward(), direction), 0, 1e-4f);
    world.Run(1);
    EXPECT_NEAR(glm::distance(shot.transform().position(), glm::vec3(10, 0, 0) + direction * shot.BulletSpeed), 0, 0.02f);
}

TEST(EnemyMissile, HomesForASecondWhileSpeedingUpThenFliesTenPastThePlanesLastPlace) {
    EnemyFireWorld world;
    world.follow->MainCamera = nullptr;
    // Fired up the screen, away from the plane, so only homing can bring its aim back to the
    // plane.
    auto& missile = Launch<game::EnemyMissileBullet>(world, "EnemyMissile", {14, 0, 4}, {1, 0, 0});
    world.player->Ship->SetPosition({0, 0, -2});
    world.Run(0.5f);
    // Half a second in, the speed factor is still below the lock, and the aim is the plane's
    // present place.
    EXPECT_NEAR(missile.speedFactor(), 0.6f, 0.02f);
    EXPECT_NEAR(glm::distance(missile.endTarget(), glm::vec3(0, 0, -2)), 0, 1e-4f);  // tracking the plane
    world.player->Ship->SetPosition({0, 0, 2});
    // About 1.05 s in total, just past the lock. The plane moved beforehand, so the locked aim has
    // to be based on its second place, z = 2.
    world.Run(0.55f);
    ASSERT_GE(missile.speedFactor(), game::EnemyMissileBullet::kLockSpeed);
    const glm::vec3 locked = missile.endTarget();
    EXPECT_NEAR(glm::distance(locked, glm::vec3(0, 0, 2)), 10, 0.05f);  // 10 beyond the plane
    world.player->Ship->SetPosition({0, 0, 6});  // too late: the aim is locked
    world.Run(0.5f);
    EXPECT_EQ(missile.endTarget(), locked);
    // At most 600 more frames. The missile must be spent close to the locked point, not where the
    // plane has gone since.
    int frames = 0;
    while (!missile.Hit && frames++ < 600) world.Step();
    EXPECT_TRUE(missile.Hit);
    EXPECT_LT(glm::distance(missile.transform().position(), locked), 1.0f);
}

// The beam starts at x = 10 and meets the plane at x = 0.9, so its line is 10 - 0.9 = 9.1 long and
// the end effect sits at the meeting point.
TEST(EnemyBeam, HurtsThePlaneWhereverItPointsAndStretchesToWhatItMeets) {
    EnemyFireWorld world(true);
    host::GameObject* beamGo = world.engine.Get<host::Content>().Spawn("EnemyBeam", world.scene, nullptr);
    ASSERT_NE(beamGo, nullptr);
    beamGo->transform().SetPosition({10, 0, 0});  // pointing down the screen at the plane
    auto& beam = *beamGo->GetComponent<game::Laser>();
    world.Step(3);
    EXPECT_EQ(world.waves->StageHitCounter, 1);
    EXPECT_NEAR(beam.laserLine->transform().localScale().y, 10 - 0.9f, 1e-3f);
    EXPECT_TRUE(beam.endEffect->activeSelf());
    EXPECT_NEAR(beam.endEffect->transform().position().x, 0.9f, 1e-3f);

    // Moves the root, so the ship and its collider go along. With nothing in the way the line
    // returns to its full length and the end effect goes off.
    world.player->transform().SetPosition({0, 0, 5});  // the plane flies out of the beam
    world.Step(3);
    EXPECT_FALSE(beam.endEffect->activeSelf());
    EXPECT_FLOAT_EQ(beam.laserLine->transform().localScale().y, beam.laserLenght);
}

// The player's laser switches its collider off and on to meet enemies afresh. An enemy that
// leaves the beam while the collider is off gets no exit: it must not stay listed.
TEST(PlayerLaser, AnEnemyThatLeftWhileTheColliderWasOffTakesNoMoreDamage) {
    test::CombatWorld world;
    game::EnemyBase& enemy = world.AddEnemy("Enemy", {6, 0, 0}, 1000);
    host::GameObject& go = world.scene.CreateDormant("Laser");
    auto& box = go.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    // Covers x from 0 to 20 and half a unit to either side in z, so the enemy at x = 6 is met by
    // real contact and not by a call from the test.
    box.center = {10, 0, 0};
    box.size = {20, 1, 1};
    auto& laser = go.AddComponent<game::LaserBullet>();
    world.scene.Awaken(go);
    laser.Shoot(game::GunType::Laser);
    laser.HitPower = 1;
    world.Step(3);
    ASSERT_EQ(laser.enemies().size(), 1u);
    while (box.enabled()) world.Step();  // a tick switched the collider off
    // Moved while the collider is off, far outside the beam's width, so no exit is reported for
    // it.
    enemy.transform().SetPosition({6, 0, 8});
    // Read only now, because the contact and the ticks so far have already cost health.
    const float health = enemy.Health;
    world.Run(1);
    EXPECT_FLOAT_EQ(enemy.Health, health);
    EXPECT_TRUE(laser.enemies().empty());

    enemy.transform().SetPosition({6, 0, 0});  // back in the beam: listed and hurt again
    world.Run(0.5f);
    EXPECT_LT(enemy.Health, health);
}

}  // namespace
