/*
 * Checks how an enemy's health fraction drives its bar and its hit sound. `SetHealth` writes the
 * fraction to the bar's z scale and, unless told it is a reset, plays the enemy's own audio source
 * at a pitch taken from `HitPitch`. Separately, the bar's parent is turned back to a fixed world
 * rotation as frames pass.
 */
#include "aircraft/Health.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/math/Math.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using game::Health;

// The bar hangs under a holder, not directly under the enemy, because the holder is what gets
// turned level. The bar's uneven scale (0.2, 0.3, 1) lets the tests see that x and y are left
// alone.
class HealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::GameObject& enemy = world.Create("Enemy");
        host::GameObject& holder = world.Create("BarHolder", &enemy.transform());
        bar = &world.Create("Bar", &holder.transform()).transform();
        bar->SetLocalScale({0.2f, 0.3f, 1});
        health = &enemy.AddComponent<Health>();
        health->HealtBar = bar;
    }
    test::TestWorld world;
    host::Transform* bar = nullptr;
    Health* health = nullptr;
};

TEST_F(HealthTest, AHitSetsTheBarAndPlaysHigherAsTheEnemyWeakens) {
    host::AudioSource* audio = health->hitAudio();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->gameObject().name(), "Enemy");
    EXPECT_FALSE(audio->isPlaying());

    health->SetHealth(0.25f, false);
    EXPECT_EQ(bar->localScale(), glm::vec3(0.2f, 0.3f, 0.25f));
    // The pitch is 1.3 minus the fraction: 1.3 - 0.25 = 1.05 here, and 1.3 - 0.75 = 0.55 for the
    // healthier enemy below.
    EXPECT_FLOAT_EQ(audio->Pitch, 1.05f);
    EXPECT_TRUE(audio->isPlaying());

    health->SetHealth(0.75f, false);
    EXPECT_FLOAT_EQ(audio->Pitch, 0.55f);
}

TEST_F(HealthTest, AResetSetsTheBarSilently) {
    health->SetHealth(1, true);
    EXPECT_FLOAT_EQ(bar->localScale().z, 1);
    EXPECT_FALSE(health->hitAudio()->isPlaying());
}

TEST_F(HealthTest, TheHitSoundCopiesTheSharedOne) {
    host::AudioSource& shared = world.Create("EnemyHitAudio").AddComponent<host::AudioSource>();
    shared.Clip = "hit";
    shared.Volume = 0.4f;
    shared.Output = "Effects";
    health->CopyHitAudio(shared);
    EXPECT_EQ(health->hitAudio()->Clip, "hit");
    EXPECT_FLOAT_EQ(health->hitAudio()->Volume, 0.4f);
    EXPECT_EQ(health->hitAudio()->Output, "Effects");
}

TEST_F(HealthTest, TheBarStaysLevelWhateverTheEnemyDoes) {
    health->transform().SetEulerAngles({30, 45, 10});
    world.Step();
    const glm::quat expected = host::math::Euler(0, 180, -90);
    EXPECT_LT(host::math::Angle(bar->parent()->rotation(), expected), 0.01f);

    // With the flag off the holder keeps its local rotation and is carried along when the enemy
    // turns, so it no longer matches the level pose.
    health->RotateHealtBar = false;
    health->transform().SetEulerAngles({0, 0, 0});
    world.Step();
    EXPECT_GT(host::math::Angle(bar->parent()->rotation(), expected), 1);
}

}  // namespace

namespace {

// Fractions outside 0..1 keep the pitch between its ends: a raised health (above the start)
// once gave a pitch of 0 or less, which held the hit sound on one sample for ever.
TEST(HealthPitch, StaysBetweenItsEndsForAnyFraction) {
    struct Case {
        float fraction, pitch;
    };
    // The fraction is limited to 0..1 before the subtraction, so -0.5 sounds like 0 (1.3) and both
    // 1.5 and 1e9 sound like 1 (0.3).
    for (const Case c : {Case{-0.5f, 1.3f}, Case{0, 1.3f}, Case{0.5f, 0.8f}, Case{1, 0.3f}, Case{1.5f, 0.3f},
                         Case{1e9f, 0.3f}})
        EXPECT_NEAR(game::Health::HitPitch(c.fraction), c.pitch, 1e-6f) << c.fraction;
}

}  // namespace
