/*
 * Checks the balance figures at three depths: the text made from a ready line, the table of
 * upgrades owned before each level, and real bot runs. The first two need no game world here,
 * while the last plays level 1 several times and relies on a run depending only on its level and
 * seed. That repeatability is what lets a measured line be compared with a separate run.
 */
#include "app/bot/LevelBalance.hpp"

#include "screens/UpgradeButton.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelBalance, ALineShowsThePassRateAndTheMedians) {
    const struct {
        app::LevelBalance::Line line;
        std::string text;
    } cases[] = {
        {{3, 6, 5, 2140, 1, 35, 61.25f}, "level 3: pass 5/6 (83%), median score 2140, hits 1, coins 35, 61.2 s"},
        {{0, 1, 1, 90, 0, 0, 47}, "level 0: pass 1/1 (100%), median score 90, hits 0, coins 0, 47.0 s"},
        {{10, 3, 0, 0, 7, 2, 180}, "level 10: pass 0/3 (0%), median score 0, hits 7, coins 2, 180.0 s"},
    };
    // 5 passes of 6 print as 83%, and 61.25 seconds as 61.2: the value is an exact tie in binary
    // and goes to the even digit.
    for (const auto& c : cases) EXPECT_EQ(app::LevelBalance::Format(c.line), c.text);
}

TEST(LevelBalance, UpgradesOnlyGrowFromLevelToLevelAndLaterLevelsKeepTheLastRow) {
    app::LevelBalance::Owned before = app::LevelBalance::OwnedBefore(0);
    EXPECT_EQ(before.cannon + before.fireRate + before.critical + before.magnet + before.items, 0) << "a new player";
    // Goes on past the table's last row, so levels 31 to 40 also check that the upgrades don't
    // drop back.
    for (int level = 1; level <= 40; ++level) {
        const app::LevelBalance::Owned o = app::LevelBalance::OwnedBefore(level);
        EXPECT_GE(o.cannon, before.cannon) << level;
        EXPECT_GE(o.fireRate, before.fireRate) << level;
        EXPECT_GE(o.critical, before.critical) << level;
        EXPECT_GE(o.magnet, before.magnet) << level;
        EXPECT_GE(o.items, before.items) << level;
        // A track starts at level 1, so five purchases fill it.
        for (int bought : {o.cannon, o.fireRate, o.critical, o.magnet, o.items})
            EXPECT_LE(1 + bought, game::UpgradeButton::kMaxLevel) << level;
        before = o;
    }
    // A table of zeros would pass every check in the loop, so one upgrade has to be there by the
    // end.
    EXPECT_GT(app::LevelBalance::OwnedBefore(40).cannon, 0);
    EXPECT_EQ(app::LevelBalance::OwnedBefore(1).items, 1) << "the tutorial's free upgrade";
    EXPECT_NE(app::LevelBalance::OwnedTable().find("| 30 and later |"), std::string::npos);
}

TEST(LevelBalance, ARunIsTheSameForItsSeedAndMediansComeFromItsRuns) {
    const app::LevelBalance::Run a = app::LevelBalance::Play(1, 2);
    const app::LevelBalance::Run b = app::LevelBalance::Play(1, 2);
    EXPECT_EQ(a.score, b.score);
    // Exact equality of floats is meant here: the same level and seed must repeat the same steps.
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_GT(a.score, 0) << "the bot plays the level";
    EXPECT_GT(a.seconds, 20.0f);

    // With a single run the medians are that run's own figures, so they can be compared directly
    // with seed 1 played alone.
    const app::LevelBalance::Line line = app::LevelBalance::Measure(1, 1);
    const app::LevelBalance::Run first = app::LevelBalance::Play(1, 1);
    EXPECT_EQ(line.runs, 1);
    EXPECT_EQ(line.passes, first.passed ? 1 : 0);
    EXPECT_EQ(line.medianScore, first.score);
    EXPECT_EQ(line.medianCoins, first.coins);
    EXPECT_EQ(app::LevelBalance::LevelCount(), 31) << "the shipped levels";
}

}  // namespace
