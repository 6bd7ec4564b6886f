// The bot plays the shipped game scene from the consent screen on, through pointer events
// only, and wins level 1 within a few minutes of game time whatever the seed.
#include "app/AutoPlayer.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/render/Screen.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AutoPlay : public ::testing::TestWithParam<unsigned> {};

TEST_P(AutoPlay, WinsTheFirstLevelFromAFreshStart) {
    test::TestWorld world(GetParam());
    host::Screen& screen = world.engine.Get<host::Screen>();
    screen.width = 540;
    screen.height = 960;
    host::Platform& platform = world.engine.Get<host::Platform>();
    platform.Install(std::make_unique<host::ScriptedKeyValueStore>(world.engine.log()));
    ASSERT_NE(world.engine.Get<host::SceneLoader>().LoadScene(1), nullptr);
    app::AutoPlayer& bot = world.engine.Get<app::AutoPlayer>();

    const int maxFrames = 60 * 60 * 4;  // four minutes of game time
    int frame = 0;
    for (; frame < maxFrames && !bot.levelsWon().count(1); ++frame) world.Step();
    EXPECT_TRUE(bot.levelsWon().count(0)) << "the tutorial comes first for a new player";
    EXPECT_TRUE(bot.levelsWon().count(1)) << "after " << frame << " frames";
    ASSERT_NE(game::SaveGame::Instance, nullptr);
    EXPECT_EQ(game::SaveGame::Instance->Consensus, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoPlay, ::testing::Values(1u, 2u, 3u));

}  // namespace
