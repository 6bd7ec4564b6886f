// The shipped course in content/levels, played through the real wave controller.
#include "LevelWorld.hpp"
#include "host/data/Content.hpp"
#include "levels/LevelRules.hpp"
#include "pickups/CheckpointTrigger.hpp"

#include <gtest/gtest.h>

namespace {

using test::LevelWorld;

class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine.Get<host::Content>().SetDirectory(host::Content::DefaultDirectory());
        world.Prepare({});
        world.waves->LevelList = "levels";  // as the controller comes by default
        world.Wake();
    }
    LevelWorld world;
};

TEST_F(LevelContentTest, TheControllerFindsTheTutorialAndThirtyLevelsWithoutAProblem) {
    const auto& levels = world.waves->Levels;
    ASSERT_EQ(levels.size(), 31u);
    EXPECT_EQ(levels[0].Name, "TUTORIAL");
    // At the start only the levels' settings and wave counts are read: no wave is built, and
    // the checkpoints come from the counts.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_TRUE(levels[i].WavesPending) << levels[i].Name;
        EXPECT_TRUE(levels[i].LevelWaves.empty()) << levels[i].Name;
        const int before = i == 0 ? 0 : world.waves->CheckpointDistances[i - 1];
        EXPECT_EQ(world.waves->CheckpointDistances[i] - before,
                  static_cast<int>(levels[i].waveCount()) * game::WaveController::WaveCheckpointUnits / 4)
            << levels[i].Name;
    }
    EXPECT_TRUE(world.waves->GetComponentsInChildren<game::WaveDetails>(true).empty());

    // Each level is built when it starts, and only that level.
    int previousStars = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        world.StartLevel(static_cast<int>(i));
        const game::WaveLevel& level = levels[i];
        const bool boss = game::LevelRules::BossDue(static_cast<int>(i));
        EXPECT_FALSE(level.Name.empty()) << i;
        EXPECT_EQ(level.IsBoss, boss) << level.Name;
        EXPECT_GT(level.LevelSpeed, 0) << level.Name;
        EXPECT_LT(level.Star1Score, level.Star2Score) << level.Name;
        EXPECT_LT(level.Star2Score, level.Star3Score) << level.Name;
        EXPECT_FALSE(level.WavesPending) << level.Name;
        EXPECT_EQ(level.LevelWaves.size(), level.waveCount()) << level.Name;
        if (i + 1 < levels.size()) EXPECT_TRUE(levels[i + 1].WavesPending) << level.Name;
        if (boss) {
            // One boss wave; the name starts with the boss number for its achievement: 1 to 5 in
            // turn for the first five, a stronger copy of one of them later.
            ASSERT_EQ(level.LevelWaves.size(), 1u) << level.Name;
            EXPECT_TRUE(level.LevelWaves[0]->Wave.IsBoss) << level.Name;
            if (i <= 10) {
                EXPECT_EQ(level.Name.front(), static_cast<char>('1' + (i - 6))) << level.Name;
            } else {
                EXPECT_TRUE(level.Name.front() >= '1' && level.Name.front() <= '5') << level.Name;
            }
        } else {
            EXPECT_GE(level.LevelWaves.size(), 4u) << level.Name;
            EXPECT_LE(level.LevelWaves.size(), 14u) << level.Name;
            // Up to the first bosses the first star only grows; later courses score as their
            // enemies allow, and their stars follow the bot's runs (LevelAutoPlayTest).
            if (i <= 10) {
                EXPECT_GE(level.Star1Score, previousStars) << level.Name;
            }
            previousStars = level.Star1Score;
        }
        // Set up: the first wave is under way, the others hidden, their enemies gathered.
        for (const game::WaveDetails* wave : level.LevelWaves) {
            ASSERT_NE(wave, nullptr) << level.Name;
            EXPECT_EQ(wave->gameObject().activeSelf(), wave == level.LevelWaves[0]) << level.Name;
            EXPECT_EQ(wave->Wave.WaveRoot, &wave->gameObject()) << level.Name;
        }
    }
    for (const std::string& line : world.engine.log().Lines())
        EXPECT_EQ(line.find("levels/"), std::string::npos) << line;
    std::size_t waves = 0;
    for (const game::WaveLevel& level : levels) waves += level.waveCount();
    EXPECT_EQ(world.waves->GetComponentsInChildren<game::WaveDetails>(true).size(), waves);
    EXPECT_EQ(world.waves->CheckpointDistances.size(), 31u);
    EXPECT_NE(world.waves->GoalTrigger, nullptr);
    EXPECT_NE(world.waves->flyingCoin(), nullptr);
    EXPECT_NE(world.waves->flyingGun(), nullptr);
}

// A try again, or the level opened again from the map, keeps the waves built at its opening.
TEST_F(LevelContentTest, ALevelOpenedAgainKeepsItsWaves) {
    world.StartLevel(2);
    const std::vector<game::WaveDetails*> built = world.waves->Levels[2].LevelWaves;
    const std::size_t all = world.waves->GetComponentsInChildren<game::WaveDetails>(true).size();
    world.StartLevel(1);
    world.StartLevel(2);
    EXPECT_EQ(world.waves->Levels[2].LevelWaves, built);
    EXPECT_EQ(world.waves->GetComponentsInChildren<game::WaveDetails>(true).size(),
              all + world.waves->Levels[1].LevelWaves.size());
    EXPECT_EQ(world.waves->currentWave(), built[0]);
}

TEST_F(LevelContentTest, LevelOneScrollsThroughToItsGoalAndItsRecordIsStored) {
    world.StartLevel(1);
    const game::WaveLevel& level = world.waves->Levels[1];
    const float start = world.waves->Distance;
    int frames = 0;
    while (!world.plane->IsCompleted) {
        world.Step();
        ASSERT_LT(++frames, 60 * 120) << "the goal was never reached";
    }
    // Every wave has been on screen and the distance has grown on the way.
    EXPECT_EQ(world.waves->currentWave(), level.LevelWaves.back());
    EXPECT_GT(world.waves->Distance, start + 10);
    EXPECT_EQ(world.waves->CurrentWaveCounter, 0);

    world.waves->StageScore = 420;
    world.waves->LevelPassed();  // what the victory screen does when it shows
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("LD_r1")), 420);
    EXPECT_TRUE(world.waves->MakeUnlockEffect);
}

}  // namespace
