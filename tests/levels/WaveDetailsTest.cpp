/*
 * Follows waves frame by frame to pin down how they scroll, hand over to the next one, hide
 * themselves and reset their contents, and how the last one brings the goal to the plane. A wave
 * moves down in x from its start; passing 0 makes the controller start the next one, and nearing
 * its end position hides it. The tests start a level through LevelWorld, step until a position or
 * flag changes, and compare with figures worked out from the speed of 3.5 units a second.
 */
#include "levels/WaveDetails.hpp"

#include "LevelWorld.hpp"
#include "combat/EnemyBase.hpp"
#include "pickups/Block.hpp"
#include "pickups/CheckpointTrigger.hpp"

#include <gtest/gtest.h>

namespace {

using test::LevelWorld;

TEST(WaveDetailsHandOver, WaveNPlusOneStartsExactlyWhenWaveNCrossesZero) {
    LevelWorld world;
    world.Build({4});
    world.StartLevel(0);
    for (int n = 0; n + 1 < 4; ++n) {
        game::WaveDetails& wave = world.Wave(0, n);
        game::WaveDetails& next = world.Wave(0, n + 1);
        int frames = 0;
        while (LevelWorld::X(wave) >= 0) {
            ASSERT_FALSE(LevelWorld::Shown(next)) << "wave " << n + 1 << " early, frame " << frames;
            ASSERT_EQ(world.waves->CurrentWaveCounter, n);
            world.Step();
            ASSERT_LT(++frames, 2000);
        }
        // The frame in which wave n went below 0 started wave n + 1 at its own start.
        EXPECT_TRUE(LevelWorld::Shown(next));
        // The next wave stands at exactly 31.5: the little that wave n overshot zero is not
        // carried over, and the new wave does not scroll in the frame it starts.
        EXPECT_FLOAT_EQ(LevelWorld::X(next), 31.5f);
        EXPECT_EQ(world.waves->CurrentWaveCounter, n + 1);
        EXPECT_EQ(world.waves->currentWave(), &next);
        EXPECT_TRUE(LevelWorld::Shown(wave));  // still on screen, scrolling on
    }
    // Crossing zero with the last wave starts nothing more.
    while (LevelWorld::X(world.Wave(0, 3)) >= 0) world.Step();
    EXPECT_EQ(world.waves->CurrentWaveCounter, 4);
    EXPECT_EQ(world.waves->currentWave(), &world.Wave(0, 3));
}

TEST(WaveDetailsEnd, AWaveHidesOnceItsXFallsToTheEndPlusAHalf) {
    struct Case {
        float endX;
    };
    for (const Case& c : {Case{-61}, Case{-20}}) {
        LevelWorld world;
        world.Prepare({2});
        world.Wave(0, 0).EndPosition = {c.endX, 0, 0};
        world.Wake();
        world.StartLevel(0);
        game::WaveDetails& wave = world.Wave(0, 0);
        float lastShownX = LevelWorld::X(wave);
        while (LevelWorld::Shown(wave)) {
            lastShownX = LevelWorld::X(wave);
            world.Step();
        }
        EXPECT_GT(lastShownX, c.endX + 0.5f) << "end " << c.endX;
        EXPECT_LE(LevelWorld::X(wave), c.endX + 0.5f) << "end " << c.endX;
        // A wave goes at most one frame's travel, 3.5 / 60 or about 0.058, past the line before it
        // hides: with an end of -20 that is between -19.5 and about -19.56.
        EXPECT_GT(LevelWorld::X(wave), c.endX + 0.5f - 3.5f / 60 - 1e-4f) << "end " << c.endX;
    }
}

TEST(WaveDetailsScroll, TheFreezeSlowsAWavePausesStopItAndABossWaveNeverScrolls) {
    LevelWorld world;
    world.Build({2});
    world.StartLevel(0);
    game::WaveDetails& wave = world.Wave(0, 0);
    struct Case {
        bool freeze, paused, appearing;
        float perSecond;
    };
    // The freeze leaves 0.3 of the speed, so 3.5 becomes 1.05. Every row sets all three flags, so
    // none carries over from the row before.
    for (const Case& c : {Case{false, false, false, 3.5f}, Case{true, false, false, 1.05f},
                          Case{false, true, false, 0}, Case{false, false, true, 0}}) {
        world.ui->SetBoomTime(c.freeze);
        world.ui->SetPaused(c.paused);
        world.ui->SetWaveAppearing(c.appearing);
        float before = LevelWorld::X(wave);
        world.Run(1);
        EXPECT_NEAR(before - LevelWorld::X(wave), c.perSecond, 1e-3f)
            << "freeze " << c.freeze << " paused " << c.paused << " appearing " << c.appearing;
    }
    world.ui->SetPaused(false);
    world.ui->SetWaveAppearing(false);
    world.ui->SetBoomTime(false);
    wave.Wave.IsBoss = true;
    float before = LevelWorld::X(wave);
    world.Run(1);
    EXPECT_FLOAT_EQ(LevelWorld::X(wave), before);
}

TEST(WaveDetailsContents, SetupGathersEnemiesAndBlocksShownOrHiddenAndEveryStartResetsThem) {
    LevelWorld world;
    world.Prepare({1});
    host::Transform& root = world.Wave(0, 0).transform();
    auto& enemy = world.scene.CreateDormant("Enemy", &root).AddComponent<game::EnemyBase>();
    host::GameObject& group = world.scene.CreateDormant("Group", &root);
    // A hidden parent inside the wave must not keep the crate out of the list, so the search has
    // to cover inactive objects.
    group.SetActive(false);
    auto& block = world.scene.CreateDormant("Crate", &group.transform()).AddComponent<game::Block>();
    world.Wake();

    game::EnemyWave& record = world.Wave(0, 0).Wave;
    EXPECT_EQ(record.WaveRoot, &world.Wave(0, 0).gameObject());
    EXPECT_EQ(record.Enemies, (std::vector<game::EnemyBase*>{&enemy}));
    EXPECT_EQ(record.Blocks, (std::vector<game::Block*>{&block}));
    EXPECT_FALSE(LevelWorld::Shown(world.Wave(0, 0)));
    const int enemyResets = enemy.resets();
    block.Damage(true);

    world.StartLevel(0);
    EXPECT_EQ(enemy.resets(), enemyResets + 1);
    EXPECT_FALSE(block.broken());
    block.Damage(true);
    world.StartLevel(0);  // a retry resets the shown wave, then starts it again
    // The first start made one reset; the retry adds two, one when the shown wave is reset and one
    // when it starts again, so 3 in all.
    EXPECT_EQ(enemy.resets(), enemyResets + 3);
    EXPECT_FALSE(block.broken());
}

TEST(WaveDetailsLevel, EmptyWavesScrollThroughAndTheGoalCompletesTheLevelOnce) {
    LevelWorld world;
    world.Build({2, 3});
    world.StartLevel(1);
    game::WaveDetails& last = world.Wave(1, 2);
    host::GameObject* goal = world.waves->GoalTrigger;
    ASSERT_NE(goal, nullptr);
    auto* line = goal->GetComponentInChildren<game::CheckpointTrigger>(true);
    ASSERT_NE(line, nullptr);

    // Wave 2 starts after 23.5 + 31.5 units; its goal stands 26 further on.
    int frames = 0;
    while (!world.plane->IsCompleted) {
        ASSERT_FALSE(line->hit());
        world.Step();
        ASSERT_LT(++frames, 60 * 40);
    }
    EXPECT_TRUE(line->hit());
    EXPECT_TRUE(LevelWorld::Shown(last));
    EXPECT_LT(goal->transform().position().x, 0);
    EXPECT_GT(goal->transform().position().x, -3.5f / 60 - 1e-4f);
    // The 112.5 units at 3.5 a second take about 32.1 s, inside the loop's limit of 40 s.
    EXPECT_NEAR(frames * test::TestWorld::kFrame, (23.5f + 31.5f * 2 + 26) / 3.5f, 0.05f);
    // The last wave crossed 0 well before its goal arrived, which had moved the counter on to 3,
    // so completing the level is what put it back to 0.
    EXPECT_EQ(world.waves->CurrentWaveCounter, 0);
    EXPECT_EQ(world.connected.Writes("Savedata_0"), 1);  // the checkpoint saves the record

    world.Run(1.1f);  // the line is put away and its parent hidden
    EXPECT_FALSE(goal->activeSelf());
    // Still one write: the line, once hit, does not complete the level again on later frames.
    EXPECT_EQ(world.connected.Writes("Savedata_0"), 1);

    // The next try arms the line again.
    world.StartLevel(0);
    world.waves->CurrentWaveCounter = 1;
    world.waves->NextWave();
    EXPECT_TRUE(goal->activeInHierarchy());
    EXPECT_FALSE(line->hit());
}

}  // namespace
