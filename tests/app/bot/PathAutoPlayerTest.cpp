// The tile-path bot, from the shooter's consent screen on: it opens the mode from the start
// screen, rolls along the whole shipped path by tapping at the turns, and the way home
// brings back the start screen without starting the shooter.
#include "app/bot/AutoPlayer.hpp"
#include "app/bot/PathAutoPlayer.hpp"
#include "host/core/GameObject.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/render/Screen.hpp"
#include "run/ContentLoader.hpp"
#include "run/UIController.hpp"
#include "support/TestWorld.hpp"
#include "tilepath/PathRunController.hpp"
#include "tilepath/Player.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PathAutoPlayerTest, OpensTheModeAndReachesThePathsEndThenGoesHome) {
    test::TestWorld world(3);
    host::Screen& screen = world.engine.Get<host::Screen>();
    screen.width = 540;
    screen.height = 960;
    world.engine.Get<host::Platform>().Install(std::make_unique<host::ScriptedKeyValueStore>(world.engine.log()));
    ASSERT_NE(world.engine.Get<host::SceneLoader>().LoadScene(1), nullptr);
    app::PathAutoPlayer& bot = world.engine.Get<app::PathAutoPlayer>();
    bot.OpenFromHome = true;

    game::PathRunController* run = nullptr;
    for (int frame = 0; frame < 60 * 90 && !(run && run->ended()); ++frame) {
        world.Step();
        if (!run)
            if (game::Player* player = world.engine.FindObjectOfType<game::Player>()) run = player->Controller;
    }
    ASSERT_NE(run, nullptr) << "the mode never opened";
    ASSERT_TRUE(run->ended());
    EXPECT_TRUE(run->completed());
    EXPECT_EQ(bot.falls(), 0);
    EXPECT_GE(bot.turnsTapped(), 10);
    EXPECT_EQ(run->stars(), 3);
    EXPECT_EQ(run->StoredStars(), 3);

    run->Home();
    world.Step(2);
    EXPECT_EQ(world.engine.FindScene(2), nullptr);
    const game::UIController* ui = game::UIController::Instance;
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->StartScreen->activeInHierarchy());
    EXPECT_FALSE(ui->IngameLayout->activeInHierarchy());
}

// With the shooter's bot, an open tile path is played by the tile-path bot, which goes home at
// the end; the shooter's bot then carries on from the start screen.
TEST(PathAutoPlayerTest, TheShootersBotHandsOverWhileThePathIsOpen) {
    test::TestWorld world(5);
    host::Screen& screen = world.engine.Get<host::Screen>();
    screen.width = 540;
    screen.height = 960;
    world.engine.Get<host::Platform>().Install(std::make_unique<host::ScriptedKeyValueStore>(world.engine.log()));
    ASSERT_NE(world.engine.Get<host::SceneLoader>().LoadScene(1), nullptr);
    world.engine.Get<app::AutoPlayer>();
    const game::UIController* ui = game::UIController::Instance;
    for (int frame = 0; frame < 600 && !ui->StartScreen->activeInHierarchy(); ++frame) world.Step();
    ASSERT_TRUE(ui->StartScreen->activeInHierarchy());
    // A player taps BLOCK ROLL as the start screen appears.
    world.engine.FindObjectOfType<game::ContentLoader>()->StartLoading();
    game::Player* player = nullptr;
    for (int frame = 0; frame < 60 && !player; ++frame) {
        world.Step();
        player = world.engine.FindObjectOfType<game::Player>();
    }
    ASSERT_NE(player, nullptr);
    game::PathRunController* run = player->Controller;

    bool completed = false;
    for (int frame = 0; frame < 60 * 90 && world.engine.FindScene(2); ++frame) {
        world.Step();
        if (world.engine.FindScene(2)) completed = completed || run->completed();
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.engine.FindScene(2), nullptr) << "the bot went home";
    for (int frame = 0; frame < 60 * 5 && !ui->IngameLayout->activeInHierarchy(); ++frame) world.Step();
    EXPECT_TRUE(ui->IngameLayout->activeInHierarchy()) << "the shooter's bot plays on";
}

}  // namespace
