#include "combat/EnemyBulletBehaviour.hpp"
#include "combat/EnemyFireWorld.hpp"
#include "host/core/GameObject.hpp"
#include "host/physics/Rigidbody.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::EnemyFireWorld;

void EveryOneSecond(game::EnemyShoot& w) {
    w.MinCooldown = 1;
    w.MaxCooldown = 1.005f;  // equal within 0.01
}

// Game time of each shot over `seconds`.
std::vector<float> ShotTimes(EnemyFireWorld& world, game::EnemyShoot& weapon, float seconds) {
    std::vector<float> times;
    int fired = weapon.shotsFired();
    const int frames = static_cast<int>(seconds / test::TestWorld::kFrame + 0.5f);
    for (int i = 1; i <= frames; ++i) {
        world.Step();
        if (weapon.shotsFired() != fired) times.push_back(static_cast<float>(i) * test::TestWorld::kFrame);
        fired = weapon.shotsFired();
    }
    return times;
}

TEST(EnemyShootPool, FourInTheEditorMeansEightCopiesAndTheNinthShotReusesTheFirst) {
    EnemyFireWorld world;
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot& weapon = world.ArmedEnemy("Gunner", {x, 0, 4}, EveryOneSecond);
    ASSERT_EQ(weapon.pool().size(), 8u);
    for (const game::EnemyBulletBehaviour* b : weapon.pool()) {
        EXPECT_FALSE(b->gameObject().activeSelf());
        EXPECT_TRUE(b->transform().IsChildOf(world.wave->transform()));  // scrolls with the wave
    }
    const std::vector<float> times = ShotTimes(world, weapon, 8.7f);
    ASSERT_EQ(times.size(), 8u);
    // Equal cooldowns: every shot the same time after the one before, the cooldown rounded up
    // to a whole frame.
    for (std::size_t i = 0; i < times.size(); ++i) {
        const float interval = times[i] - (i ? times[i - 1] : 0);
        EXPECT_NEAR(interval, times[0], 1e-4f) << i;
        EXPECT_GE(interval, 1.0f - 1e-4f) << i;
        EXPECT_LE(interval, 1.0f + 2 * test::TestWorld::kFrame) << i;
    }
    for (const game::EnemyBulletBehaviour* b : weapon.pool()) EXPECT_TRUE(b->gameObject().activeSelf());

    game::EnemyBulletBehaviour& first = *weapon.pool()[0];
    const glm::vec3 before = first.transform().position();
    ShotTimes(world, weapon, 0.7f);
    EXPECT_EQ(weapon.shotsFired(), 9);
    EXPECT_EQ(weapon.bulletNumber(), 1);
    // The first copy was taken back to the muzzle and fired again.
    EXPECT_GT(first.transform().position().x, before.x + 20);
    EXPECT_FALSE(first.Hit);
}

TEST(EnemyShootPool, TheShotsOfAWaveLiveUnderOneRigidBodyInTheWave) {
    EnemyFireWorld world;
    game::EnemyShoot& a = world.ArmedEnemy("A", {10, 0, 4}, EveryOneSecond);
    game::EnemyShoot& b = world.ArmedEnemy("B", {10, 0, -4}, EveryOneSecond);
    host::Transform* holder = a.pool()[0]->transform().parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->parent(), &world.wave->transform());
    EXPECT_NE(holder->gameObject().GetComponent<host::Rigidbody>(), nullptr);
    for (const game::EnemyBulletBehaviour* shot : b.pool()) EXPECT_EQ(shot->transform().parent(), holder);
}

TEST(EnemyShootCooldown, ARangeGivesShotsInsideItAndTheOwnerBlinksBeforeEachShot) {
    EnemyFireWorld world;
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot& weapon = world.ArmedEnemy("Gunner", {x, 0, 4}, [](game::EnemyShoot& w) {
        w.MinCooldown = 0.8f;
        w.MaxCooldown = 1.6f;  // long enough for a quiet stretch between blinks
    });
    game::EnemyBase& enemy = *weapon.enemy();
    float sinceShot = 0, shortest = 100, longest = 0;
    bool blinkedBefore = false, blinkedEarly = false;
    int fired = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        const float left = weapon.randomTimer();
        world.Step();
        sinceShot += test::TestWorld::kFrame;
        if (weapon.shotsFired() != fired) {
            if (fired > 0) {
                shortest = std::min(shortest, sinceShot);
                longest = std::max(longest, sinceShot);
            }
            fired = weapon.shotsFired();
            sinceShot = 0;
            continue;
        }
        if (left < 0.25f && enemy.blinkTimer() > 0) blinkedBefore = true;
        // (a blink started in the frame of a shot may run on for its 0.3 s after it)
        if (left > 0.35f && sinceShot > 0.35f && enemy.blinkTimer() > 0) blinkedEarly = true;
    }
    EXPECT_GE(fired, 12);
    EXPECT_GE(shortest, 0.8f - 0.02f);
    EXPECT_LE(longest, 1.6f + 0.02f);
    EXPECT_TRUE(blinkedBefore);
    EXPECT_FALSE(blinkedEarly);
}

TEST(EnemyShootBursts, ThreeShotsACooldownApartThenThePauseThenAShotAtOnce) {
    EnemyFireWorld world;
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot& weapon = world.ArmedEnemy("Gunner", {x, 0, 4}, [](game::EnemyShoot& w) {
        EveryOneSecond(w);
        w.BurstBulletCount = 3;
        w.BurstWaitTime = 2;
    });
    const std::vector<float> times = ShotTimes(world, weapon, 11.8f);
    // Gaps between shots: a cooldown, a cooldown, then the 2 s pause after the cooldown that
    // ended it, and the shot as soon as the pause is over.
    const std::vector<float> gaps{1, 1, 1, 3, 1, 1, 3};
    ASSERT_EQ(times.size(), gaps.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - (i ? times[i - 1] : 0), gaps[i], 4 * test::TestWorld::kFrame) << i;
}

TEST(EnemyShootStartDelay, TheDelayCountsOnlyWhileTheEnemyCanFire) {
    EnemyFireWorld world;
    game::EnemyShoot& weapon = world.ArmedEnemy("Gunner", {EnemyFireWorld::XAtHeight(1.3f), 0, 4}, [](game::EnemyShoot& w) {
        EveryOneSecond(w);
        w.ShootingStartWaitTime = 2;
    });
    world.Run(3);  // above the screen: nothing counts
    EXPECT_EQ(weapon.shotsFired(), 0);
    weapon.enemy()->transform().SetPosition({EnemyFireWorld::XAtHeight(0.7f), 0, 4});
    const std::vector<float> times = ShotTimes(world, weapon, 3.5f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 3, 0.05f);
}

struct ZoneCase {
    const char* name;  // "Basic" in a name makes a basic enemy
    bool boss;
    float height;      // viewport height of the ship
    float z;
    bool fires;
};

class EnemyShootZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(EnemyShootZone, FiresOnlyOnScreenInsideTheLaneAndNotTooLow) {
    const ZoneCase c = GetParam();
    EnemyFireWorld world;
    game::EnemyShoot& weapon =
        world.ArmedEnemy(c.name, {EnemyFireWorld::XAtHeight(c.height), 0, c.z}, EveryOneSecond, "EnemyBullet", c.boss);
    world.Run(2.5f);
    EXPECT_EQ(weapon.shotsFired() > 0, c.fires);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, EnemyShootZone,
    ::testing::Values(ZoneCase{"Gunner", false, 0.2f, 0, true},        // ordinary enemies fire down to 0.15
                      ZoneCase{"Gunner", false, 0.12f, 0, false},
                      ZoneCase{"Boss", true, 0.05f, 0, true},          // a boss fires low too
                      ZoneCase{"BasicGunner", false, 0.3f, 0, false},  // basic ones stop below 0.35
                      ZoneCase{"BasicGunner", false, 0.4f, 0, true},
                      ZoneCase{"Gunner", false, 1.05f, 0, true},
                      ZoneCase{"Gunner", false, 1.15f, 0, false},      // not yet on screen
                      ZoneCase{"Boss", true, 1.15f, 0, false},         // nor does a boss
                      ZoneCase{"Gunner", false, 0.6f, 10.5f, true},
                      ZoneCase{"Gunner", false, 0.6f, 11.5f, false},   // outside the lateral lane
                      ZoneCase{"Boss", true, 0.6f, -11.5f, false}));

TEST(EnemyShootFlags, AnnouncementsSpendEnemyFireAndTheFreezeHoldsIt) {
    EnemyFireWorld world;
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot& weapon = world.ArmedEnemy("Gunner", {x, 0, 4}, EveryOneSecond);
    world.Run(2.1f);
    ASSERT_EQ(weapon.shotsFired(), 2);
    game::EnemyBulletBehaviour& shot = *weapon.pool()[1];
    ASSERT_FALSE(shot.Hit);

    world.ui->SetBoomTime(true);  // the time freeze: shots hang in place, no new ones
    const glm::vec3 held = shot.transform().position();
    world.Run(2);
    EXPECT_EQ(shot.transform().position(), held);
    EXPECT_EQ(weapon.shotsFired(), 2);
    world.ui->SetBoomTime(false);
    world.Step();
    EXPECT_NE(shot.transform().position(), held);

    world.ui->SetWaveAppearing(true);  // a wave announcement: every shot in flight is spent
    world.Step();
    for (int i : {0, 1}) {
        EXPECT_TRUE(weapon.pool()[i]->Hit) << i;
        EXPECT_FALSE(weapon.pool()[i]->BulletChild->activeSelf()) << i;
    }
    world.Run(2);
    EXPECT_EQ(weapon.shotsFired(), 2);
}

TEST(EnemyShootOwner, ADeadEnemysWeaponHidesItsShotsAndTheResetArmsItAgain) {
    EnemyFireWorld world;
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot& weapon = world.ArmedEnemy("Gunner", {x, 0, 4}, EveryOneSecond);
    world.Run(1.1f);
    ASSERT_EQ(weapon.shotsFired(), 1);
    weapon.enemy()->Disable();
    world.Run(1);
    EXPECT_TRUE(weapon.shootingDisabled());
    EXPECT_FALSE(weapon.pool()[0]->gameObject().activeSelf());
    world.Run(2);
    EXPECT_EQ(weapon.shotsFired(), 1);

    weapon.enemy()->Reset();
    EXPECT_FALSE(weapon.shootingDisabled());
    EXPECT_FLOAT_EQ(weapon.randomTimer(), 1);
    world.Run(1.05f);
    EXPECT_EQ(weapon.shotsFired(), 2);
}

// A weapon draws its first cooldown from the shared random source when it is shown, never while
// its level is built: a hidden weapon, even one reset, leaves the sequence alone.
TEST(EnemyShootCooldown, AHiddenWeaponDrawsNothingAndShowingItDrawsTheFirstCooldown) {
    EnemyFireWorld armed(false, 7), plain(false, 7);
    armed.wave->gameObject().SetActive(false);
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot& weapon = armed.ArmedEnemy("Gunner", {x, 0, 4}, [](game::EnemyShoot& w) {
        w.MinCooldown = 0.8f;
        w.MaxCooldown = 1.6f;
    });
    weapon.enemy()->Reset();
    armed.Step(10);
    plain.Step(10);
    EXPECT_EQ(weapon.shotsFired(), 0);

    armed.wave->gameObject().SetActive(true);
    const float first = plain.engine.random().Range(0.8f, 1.6f);
    EXPECT_FLOAT_EQ(weapon.randomTimer(), first) << "the first draw of the sequence, taken on showing";
    EXPECT_EQ(armed.engine.random().value(), plain.engine.random().value()) << "and only that one";
}

// A boss's gun group is an object below the boss's body with its own weapons: it fires for the
// boss while shown and not while the boss is dead, and the boss's reset reaches it.
TEST(EnemyShootOwner, AGunGroupBelowABossFiresForItWhileShownAndTheBossResetReachesIt) {
    EnemyFireWorld world;
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot* weapon = nullptr;
    host::GameObject* group = nullptr;
    game::EnemyBase& boss = world.AddEnemy<game::EnemyBase>("Boss", {x, 0, 4}, 100, [&](game::EnemyBase& e) {
        e.IsBoss = true;
        group = &world.scene.CreateDormant("Guns", e.Ship);
        group->SetActive(false);
        weapon = &group->AddComponent<game::EnemyShoot>();
        weapon->bullet = host::TemplateRef{"EnemyBullet"};
        EveryOneSecond(*weapon);
    });
    ASSERT_EQ(weapon->enemy(), &boss);
    world.Run(3);
    EXPECT_EQ(weapon->shotsFired(), 0) << "a hidden group holds fire";

    group->SetActive(true);
    EXPECT_FLOAT_EQ(weapon->randomTimer(), 1);
    world.Run(1.05f);
    EXPECT_EQ(weapon->shotsFired(), 1);

    // The group lives on the body, so a dead boss's group is hidden with it.
    boss.Disable();
    world.Run(2);
    EXPECT_EQ(weapon->shotsFired(), 1);
    ASSERT_TRUE(weapon->pool()[0]->gameObject().activeSelf()) << "the shot fired before is still flying";
    boss.Reset();
    EXPECT_FALSE(weapon->pool()[0]->gameObject().activeSelf()) << "the boss's reset took the shot back";
    world.Run(1.05f);
    EXPECT_EQ(weapon->shotsFired(), 2);
}

TEST(EnemyShootAim, WithoutAMuzzleShotsFlyAtThePlaneAndWithOneAlongItsForwardAxis) {
    EnemyFireWorld world;
    const float x = EnemyFireWorld::XAtHeight(0.7f);
    game::EnemyShoot& aimed = world.ArmedEnemy("Aimed", {x, 0, 4}, EveryOneSecond);
    host::GameObject& muzzle = world.Create("Muzzle");
    muzzle.transform().SetPosition({x, 0, -4});
    muzzle.transform().LookAt(glm::vec3(x, 0, -10));  // forward: toward -z
    game::EnemyShoot& fixed = world.ArmedEnemy("Fixed", {x, 0, -4}, [&](game::EnemyShoot& w) {
        EveryOneSecond(w);
        w.ShootPosition = &muzzle.transform();
    });
    world.Run(1.01f);
    const glm::vec3 toPlane = glm::normalize(world.player->Ship->position() - glm::vec3(x, 0, 4));
    EXPECT_NEAR(glm::distance(aimed.pool()[0]->ShootDirection, toPlane), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(fixed.pool()[0]->ShootDirection, glm::vec3(0, 0, -1)), 0, 1e-4f);
}

}  // namespace
