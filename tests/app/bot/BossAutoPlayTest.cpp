// The bot fights each boss level of the shipped game from the map, as a player who has passed
// every level before it: it wins each of them with at least half of the seeds 1 to 6.
#include "app/bot/AutoPlayer.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/render/Screen.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>

namespace {

struct Fight {
    bool won = false;
    float seconds = 0;  // from the level's start to its victory
    int score = 0;
};

// Plays one level in a world of its own and reports how it went. The saved progress, the installed
// store, the loaded scene and the bot have to come in that order, so that the game starts from the
// prepared save.
Fight FightBoss(int level, unsigned seed) {
    test::TestWorld world(seed);
    host::Screen& screen = world.engine.Get<host::Screen>();
    screen.width = 540;
    screen.height = 960;
    auto store = std::make_unique<host::ScriptedKeyValueStore>(world.engine.log());
    // Fills the store while this function still owns it, because the move below leaves the pointer
    // null. For level 6 it writes LD_r0 to LD_r5, each as a 32-bit 100.
    for (int passed = 0; passed < level; ++passed) store->values["LD_r" + std::to_string(passed)] = std::int32_t{100};
    world.engine.Get<host::Platform>().Install(std::move(store));
    EXPECT_NE(world.engine.Get<host::SceneLoader>().LoadScene(1), nullptr);
    app::AutoPlayer& bot = world.engine.Get<app::AutoPlayer>();

    Fight fight;
    // Negative means not started yet, since a start at frame 0 gives a valid time of 0.
    float started = -1;
    // Gives up after 10800 frames, so a bot that gets stuck counts as a loss instead of hanging
    // the test.
    for (int frame = 0; frame < 60 * 60 * 3 && !bot.levelsWon().count(level); ++frame) {
        world.Step();
        const game::WaveController* waves = game::WaveController::Instance;
        // Frames on the map or in another level leave the figures alone but still count towards
        // the limit.
        if (!waves || !game::SaveGame::Instance || game::SaveGame::Instance->CurrentLevel != level) continue;
        if (started < 0 && waves->running()) started = float(frame) * test::TestWorld::kFrame;
        if (waves->running()) fight.score = waves->StageScore + waves->StageComboScore;
        // The start time is set once, so a second try at the level adds to the time, while the
        // score above follows the latest try.
        if (started >= 0) fight.seconds = float(frame) * test::TestWorld::kFrame - started;
    }
    fight.won = bot.levelsWon().count(level) > 0;
    return fight;
}

class BossAutoPlay : public ::testing::TestWithParam<int> {};

TEST_P(BossAutoPlay, TheBotWinsTheBossLevelWithAtLeastHalfTheSeeds) {
    const int level = GetParam();
    int wins = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const Fight f = FightBoss(level, seed);
        wins += f.won ? 1 : 0;
        std::cout << "level " << level << " seed " << seed << ": " << (f.won ? "won" : "lost") << " after "
                  << f.seconds << " s, score " << f.score << "\n";
    }
    EXPECT_GE(wins, 3);
}

INSTANTIATE_TEST_SUITE_P(BossLevels, BossAutoPlay, ::testing::Values(6, 7, 8, 9, 10));

}  // namespace
