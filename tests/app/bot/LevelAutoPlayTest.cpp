// The bot plays each level of the shipped game from the map, as a player who has passed every
// level before it and bought the upgrades of the balance table, with the seeds 1 to 6. It wins
// each level at the first try with at least half of them, and the star scores of every level
// it wins follow what it scores there: an average won run earns at least one star, the best
// one can earn three and, on a course, an average one does not.
#include "app/bot/AutoPlayer.hpp"
#include "app/bot/LevelBalance.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/render/Screen.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

namespace {

struct Fight {
    bool won = false;
    bool firstTry = false;  // won without being shot down, as the balance figures count a pass
    float seconds = 0;  // from the level's start to its victory
    int score = 0;
    int star1 = 0, star3 = 0;  // the level's thresholds
    bool boss = false;
};

Fight Play(int level, unsigned seed) {
    test::TestWorld world(seed);
    host::Screen& screen = world.engine.Get<host::Screen>();
    screen.width = 540;
    screen.height = 960;
    auto store = std::make_unique<host::ScriptedKeyValueStore>(world.engine.log());
    app::LevelBalance::PrepareSave(*store, level);
    world.engine.Get<host::Platform>().Install(std::move(store));
    EXPECT_NE(world.engine.Get<host::SceneLoader>().LoadScene(1), nullptr);
    app::AutoPlayer& bot = world.engine.Get<app::AutoPlayer>();

    Fight fight;
    float started = -1;
    for (int frame = 0; frame < 60 * 60 * 3 && !bot.levelsWon().count(level); ++frame) {
        world.Step();
        const game::WaveController* waves = game::WaveController::Instance;
        if (!waves || !game::SaveGame::Instance || game::SaveGame::Instance->CurrentLevel != level) continue;
        if (started < 0 && waves->running()) started = float(frame) * test::TestWorld::kFrame;
        if (waves->running()) fight.score = waves->StageScore + waves->StageComboScore;
        if (started >= 0) fight.seconds = float(frame) * test::TestWorld::kFrame - started;
    }
    fight.won = bot.levelsWon().count(level) > 0;
    fight.firstTry = fight.won && bot.defeats() == 0;
    if (const game::WaveController* waves = game::WaveController::Instance) {
        const game::WaveLevel& l = waves->Levels.at(static_cast<std::size_t>(level));
        fight.star1 = l.Star1Score;
        fight.star3 = l.Star3Score;
        fight.boss = l.IsBoss;
    }
    return fight;
}

class LevelAutoPlay : public ::testing::TestWithParam<int> {};

TEST_P(LevelAutoPlay, EachLevelIsWonAtTheFirstTryWithHalfTheSeedsAndTheStarsFollowTheBotsScores) {
    const int level = GetParam();
    std::vector<Fight> fights;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        fights.push_back(Play(level, seed));
        const Fight& f = fights.back();
        const char* result = f.firstTry ? "won at the first try" : f.won ? "won" : "lost";
        std::cout << "level " << level << " seed " << seed << ": " << result << " after "
                  << f.seconds << " s, score " << f.score << "\n";
    }
    const int wins = static_cast<int>(std::count_if(fights.begin(), fights.end(), [](const Fight& f) { return f.won; }));
    const auto firstTries = std::count_if(fights.begin(), fights.end(), [](const Fight& f) { return f.firstTry; });
    EXPECT_GE(firstTries, 3) << "the balance: half the seeds pass at the first try";
    // The scores of the won runs; a level the bot never wins has no figures for its stars.
    int best = 0, total = 0;
    for (const Fight& f : fights) {
        if (!f.won) continue;
        best = std::max(best, f.score);
        total += f.score;
    }
    if (wins == 0) {
        std::cout << "level " << level << ": never won, so its stars stay as designed\n";
        return;
    }
    const int mean = total / wins;
    std::cout << "level " << level << ": " << wins << " wins, mean " << mean << ", best " << best << "; stars "
              << fights.front().star1 << " and " << fights.front().star3 << "\n";
    EXPECT_LE(fights.front().star1, mean) << "an average run earns a star";
    EXPECT_LE(fights.front().star3, best) << "a good run can earn three";
    // A boss fight scores about the same every time it is won, and the tutorial's nine blocks
    // always nine: only the other courses tell runs apart.
    if (level > 0 && !fights.front().boss) EXPECT_GT(fights.front().star3, mean) << "an average run does not earn three";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelAutoPlay, ::testing::Range(0, 31));

}  // namespace
