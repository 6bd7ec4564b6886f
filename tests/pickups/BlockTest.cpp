/*
 * Drives a breakable block through contacts, direct damage, resets and a boss fight, and checks
 * its state, the stage score and the pickup it may let out. A test makes the combat world first
 * and then places a block in it, because the block's helper keeps plain pointers to objects in
 * that world's scene. Contacts are handed over by calling the trigger handlers, so no physics step
 * has to bring the two together. The other tests call Damage directly: false is a wearing hit,
 * true breaks the block at once.
 */
#include "combat/BasicBullet.hpp"
#include "combat/CombatWorld.hpp"
#include "combat/DestroyOnContact.hpp"
#include "combat/ExplosionKiller.hpp"
#include "combat/LaserBullet.hpp"
#include "combat/MissileBullet.hpp"
#include "combat/PulseBullet.hpp"
#include "combat/RammerEnemy.hpp"
#include "host/core/GameObject.hpp"
#include "host/physics/BoxCollider.hpp"
#include "pickups/Block.hpp"
#include "pickups/CollectableCoin.hpp"

#include <gtest/gtest.h>

namespace {

using game::GunType;
using test::CombatWorld;

// A block on screen with its intact graphic, its break effect and, when asked, a gun pickup.
struct TestBlock {
    // Everything is put together on a dormant object and woken at the end, so the block wakes with
    // its fields, children and collider already in place. The defaults give a plain block with 3
    // health and no pickup.
    TestBlock(CombatWorld& world, bool wood, int health = 3, bool weaponBox = false, bool specialBox = false) {
        host::GameObject& go = world.scene.CreateDormant("Block");
        go.transform().SetPosition({8, 0, 0});
        box = &go.AddComponent<host::BoxCollider>();
        box->isTrigger = true;
        block = &go.AddComponent<game::Block>();
        block->IsWood = wood;
        block->health = health;
        block->IsSpecialItemBox = specialBox;
        block->NormalChild = &world.scene.CreateDormant("Normal", &go.transform());
        block->effect = &world.scene.CreateDormant("Effect", &go.transform());
        // Off from the start, so a test that finds the effect active knows that breaking the block
        // turned it on.
        block->effect->SetActive(false);
        if (weaponBox) {
            host::GameObject& gun = world.scene.CreateDormant("Gun", &go.transform());
            pickup = &gun.AddComponent<game::CollectableCoin>();
            pickup->Type = game::CollectableType::Gun;
            // The pickup starts hidden as well; an active pickup is how the tests recognise a
            // release.
            gun.SetActive(false);
            block->SpecialWeapon = pickup;
        }
        world.scene.Awaken(go);
        world.Step();
    }
    game::Block* block = nullptr;
    host::BoxCollider* box = nullptr;
    game::CollectableCoin* pickup = nullptr;
};

// The first four are launched as projectiles through Touch. The last three fall to the default
// branch of the test's switch and go through Meet.
enum class Hitter { Basic, Missile, Pulse, Laser, Explosion, Rammer, DestroyOnContact };

struct HitCase {
    Hitter hitter;
    bool wood;
    bool breaks;  // after one contact
};

class BlockAgainst : public ::testing::TestWithParam<HitCase> {};

// A projectile of kind T at the origin, launched by its gun.
template <class T>
void Touch(CombatWorld& world, GunType type, host::Collider& box) {
    // The shot takes its gun type from Shoot, so that call comes before the contact. The contact
    // runs from the projectile's side: its own handler receives the block's collider. With no step
    // in between, the shot is still at the origin and the block at x = 8, and this call is the one
    // hit.
    host::GameObject& go = world.scene.CreateDormant("Projectile");
    T& shot = go.AddComponent<T>();
    world.scene.Awaken(go);
    shot.Shoot(type);
    shot.OnTriggerEnter(box);
}

// Something whose contact breaks blocks: an explosion, a rammer's body, a destroying object.
void Meet(CombatWorld& world, Hitter hitter, game::Block& block) {
    // The rammer is a full enemy with a hull collider of its own, so the block is given that
    // collider instead of a bare box.
    if (hitter == Hitter::Rammer) {
        game::RammerEnemy& rammer = world.AddEnemy<game::RammerEnemy>("Rammer", {20, 0, 0}, 5);
        block.OnTriggerEnter(CombatWorld::HullOf(rammer));
        return;
    }
    host::GameObject& go = world.Create("Breaker");
    auto& box = go.AddComponent<host::BoxCollider>();
    // Both kinds carry the same box; the component beside it is all that tells the block what it
    // has met.
    if (hitter == Hitter::Explosion) go.AddComponent<game::ExplosionKiller>();
    else go.AddComponent<game::DestroyOnContact>();
    block.OnTriggerEnter(box);
}

// One contact per case. Basic bullets break neither kind here: wood still has health left from its
// default 3, and stone does not wear at all.
TEST_P(BlockAgainst, OnlyBasicBulletsWearWoodDownEverythingElseBreaksAnyBlock) {
    const HitCase c = GetParam();
    CombatWorld world;
    TestBlock t(world, c.wood);
    switch (c.hitter) {
        case Hitter::Basic: Touch<game::BasicBullet>(world, GunType::Automatic, *t.box); break;
        case Hitter::Missile: Touch<game::MissileBullet>(world, GunType::Missile, *t.box); break;
        case Hitter::Pulse: Touch<game::PulseBullet>(world, GunType::Sweep, *t.box); break;
        case Hitter::Laser: Touch<game::LaserBullet>(world, GunType::Laser, *t.box); break;
        default: Meet(world, c.hitter, *t.block);
    }
    // Four views of one state have to agree: a broken block has lost its graphic and its collider
    // and shows its effect, an intact one the reverse.
    EXPECT_EQ(t.block->broken(), c.breaks);
    EXPECT_EQ(t.block->NormalChild->activeSelf(), !c.breaks);
    EXPECT_EQ(t.box->enabled(), !c.breaks);
    EXPECT_EQ(t.block->effect->activeSelf(), c.breaks);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockAgainst,
                         ::testing::Values(HitCase{Hitter::Basic, true, false}, HitCase{Hitter::Basic, false, false},
                                           HitCase{Hitter::Missile, true, true}, HitCase{Hitter::Missile, false, true},
                                           HitCase{Hitter::Pulse, false, true}, HitCase{Hitter::Laser, false, true},
                                           HitCase{Hitter::Explosion, false, true},
                                           HitCase{Hitter::Rammer, false, true},
                                           HitCase{Hitter::DestroyOnContact, true, true}));

// Health counts the hits a wooden block survives. With 3, hits 1 to 3 are absorbed and the fourth
// breaks it.
TEST(BlockWood, AbsorbsItsHealthInBasicHitsWithTheHitAnimationAndBreaksOnTheNext) {
    CombatWorld world;
    TestBlock t(world, true, 3);
    for (int hit = 1; hit <= 3; ++hit) {
        t.block->Damage(false);
        EXPECT_EQ(t.block->hits(), hit);
        EXPECT_FALSE(t.block->broken());
    }
    t.block->Damage(false);
    EXPECT_TRUE(t.block->broken());

    // Wearing hits on stone are not even counted: after 20 of them hits() is still 0.
    TestBlock stone(world, false);
    for (int hit = 0; hit < 20; ++hit) stone.block->Damage(false);
    EXPECT_FALSE(stone.block->broken());
    EXPECT_EQ(stone.block->hits(), 0);
}

// Wood pays its own health, while stone pays 10 whatever its health, as the case with health 3
// shows.
struct ScoreCase {
    bool wood;
    int health;
    int score;
};

class BlockScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(BlockScore, WoodPaysItsHealthStoneTenIntoTheStageScoreOnce) {
    const ScoreCase c = GetParam();
    CombatWorld world;
    TestBlock t(world, c.wood, c.health);
    // Starting from 100 shows that the payment is added to the stage score and does not replace
    // it.
    world.waves->StageScore = 100;
    t.block->Damage(true);
    t.block->Damage(true);  // a broken block pays no more
    EXPECT_EQ(world.waves->StageScore, 100 + c.score);
    EXPECT_EQ(world.waves->StageBreakableScore, c.score);
    EXPECT_EQ(world.effects->last().value, c.score);
    EXPECT_FALSE(world.effects->last().fromCoin);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockScore,
                         ::testing::Values(ScoreCase{true, 3, 3}, ScoreCase{true, 7, 7}, ScoreCase{false, 3, 10}));

struct ReleaseCase {
    bool wood;
    bool special;
    // Both bounds are inclusive; equal bounds demand an exact count. One release in three means
    // about 100 of 300 with a standard deviation near 8, so 70 to 130 leaves room for chance.
    int lowest, highest;  // releases out of 300 breaks
};

class BlockRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(BlockRelease, ASpecialBoxAlwaysAWoodenWeaponBoxOneTimeInThreeAStoneOneNever) {
    const ReleaseCase c = GetParam();
    CombatWorld world;
    TestBlock t(world, c.wood, 3, true, c.special);
    int released = 0;
    for (int i = 0; i < 300; ++i) {
        // Each round needs the reset: it makes the block breakable again and hides the pickup, so
        // the count below sees this break's release alone.
        t.block->Reset();
        EXPECT_FALSE(t.pickup->gameObject().activeSelf());
        t.block->Damage(true);
        released += t.pickup->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_GE(released, c.lowest);
    EXPECT_LE(released, c.highest);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BlockRelease,
                         ::testing::Values(ReleaseCase{false, true, 300, 300}, ReleaseCase{true, true, 300, 300},
                                           ReleaseCase{true, false, 70, 130}, ReleaseCase{false, false, 0, 0}));

TEST(BlockReset, BringsTheBlockBackWithItsPickupInsideAndPutBack) {
    CombatWorld world;
    // A special box is used because it releases its pickup at every break, so the reset has a
    // released pickup to put back.
    TestBlock t(world, true, 3, true, true);
    t.block->Damage(true);
    t.pickup->transform().SetLocalPosition({0, 0, -4});  // it flew off
    t.block->Reset();
    EXPECT_FALSE(t.block->broken());
    EXPECT_EQ(t.block->hits(), 0);
    EXPECT_TRUE(t.block->NormalChild->activeSelf());
    EXPECT_FALSE(t.block->effect->activeSelf());
    EXPECT_TRUE(t.box->enabled());
    EXPECT_FALSE(t.pickup->gameObject().activeSelf());
    EXPECT_EQ(t.pickup->transform().localPosition(), glm::vec3(0));
}

// The drift is 4 units a second against the block's right axis. From x = 8 it is expected near 4
// after one second, with 0.1 allowed for whole frames.
TEST(BlockWeaponBox, DriftsTowardThePlaneInABossFightUnlessPausedOrBroken) {
    CombatWorld world;
    TestBlock t(world, true, 3, true);
    host::Transform& tr = t.block->transform();
    // The identity rotation gives the right axis a known direction.
    tr.SetRotation(glm::quat(1, 0, 0, 0));
    world.Run(1);
    EXPECT_FLOAT_EQ(tr.position().x, 8);  // not in boss mode
    world.waves->BossMode = true;
    const glm::vec3 start = tr.position();
    world.Run(1);
    EXPECT_NEAR(glm::distance(tr.position(), start - tr.right() * 4.0f), 0, 0.1f);
    t.block->SetPaused(true);
    const glm::vec3 paused = tr.position();
    world.Run(1);
    EXPECT_EQ(tr.position(), paused);
    // The pause is lifted before the break, so the block standing still afterwards is due to the
    // break.
    t.block->SetPaused(false);
    t.block->Damage(true);
    world.Run(1);
    EXPECT_EQ(tr.position(), paused);
}

}  // namespace
