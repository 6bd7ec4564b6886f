// A new player with only a keyboard, or only a gamepad (a virtual one: its buttons and stick
// pushed as the front end would), plays the shipped game: the privacy panel, the start
// screen, the tutorial, the shields upgrade the tutorial offers, and level 1 won, without a
// single pointer event.
#include "aircraft/GunController.hpp"
#include "app/bot/AutoPlayer.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/input/Input.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/render/Screen.hpp"
#include "levels/WaveController.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

using Hands = app::AutoPlayer::Hands;

class KeyboardPlay : public ::testing::TestWithParam<std::tuple<Hands, unsigned>> {};

TEST_P(KeyboardPlay, ANewPlayerWinsLevelOneAndBuysTheShieldUpgradeWithoutTouchingTheScreen) {
    const auto [hands, seed] = GetParam();
    test::TestWorld world(seed);
    host::Screen& screen = world.engine.Get<host::Screen>();
    screen.width = 540;
    screen.height = 960;
    world.engine.Get<host::Platform>().Install(std::make_unique<host::ScriptedKeyValueStore>(world.engine.log()));
    ASSERT_NE(world.engine.Get<host::SceneLoader>().LoadScene(1), nullptr);
    app::AutoPlayer& bot = world.engine.Get<app::AutoPlayer>();
    bot.hands = hands;
    const host::Input& input = world.engine.Get<host::Input>();

    int frame = 0, pointerFrames = 0;
    for (; frame < 60 * 60 * 4 && !bot.levelsWon().count(1); ++frame) {
        world.Step();
        if (!input.pointers().empty()) ++pointerFrames;
    }
    EXPECT_TRUE(bot.levelsWon().count(0)) << "the tutorial comes first for a new player";
    EXPECT_TRUE(bot.levelsWon().count(1)) << "after " << frame << " frames";
    EXPECT_EQ(pointerFrames, 0);
    ASSERT_NE(game::GunController::Instance, nullptr);
    EXPECT_EQ(game::GunController::Instance->ItemsUpgrade, 2) << "the tutorial's free shield upgrade";
    EXPECT_EQ(game::GameDataController::Load<std::int32_t>("tries1"), 1)
        << "level 1 is won at the first try";
}

INSTANTIATE_TEST_SUITE_P(HandsAndSeeds, KeyboardPlay,
                         ::testing::Combine(::testing::Values(Hands::Keyboard, Hands::Gamepad),
                                            ::testing::Values(1u, 2u, 3u)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Hands::Keyboard ? "Keyboard" : "Gamepad") +
                                    "Seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
