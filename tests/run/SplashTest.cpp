/*
 * Runs the splash scene with and without a remembered sign-in and follows it in time: no game
 * scene at 0.3 seconds, one by 0.5, and the splash object gone by 1.0 with the sign-in state
 * matching the stored flag.
 */
#include "run/Splash.hpp"

#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "run/UIController.hpp"
#include "services/GameCenter.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Splash, LoadsTheGameSceneAfterAMomentAndGoesAway) {
    for (bool signedInBefore : {false, true}) {
        test::UiWorld world;
        if (signedInBefore) world.engine.Get<host::Platform>().store().Save("STORAGE_CONNECT", true);
        host::Scene* splash = world.engine.Get<host::SceneLoader>().LoadScene(0);
        ASSERT_NE(splash, nullptr);
        world.Run(0.3f);
        EXPECT_EQ(world.engine.FindScene("game"), nullptr);
        world.Run(0.2f);
        ASSERT_NE(world.engine.FindScene("game"), nullptr);  // loading beside the splash
        world.Run(0.5f);
        EXPECT_NE(game::UIController::Instance, nullptr);
        // Only the Splash object leaves; its scene stays loaded, which is why the pointer can
        // still be searched here.
        EXPECT_EQ(splash->Find("Splash", true), nullptr);
        // The game scene brings the game services: a remembered sign-in signs in again.
        ASSERT_NE(game::GameCenter::Instance, nullptr);
        EXPECT_EQ(game::GameCenter::Instance->LoggedIn, signedInBefore);
        EXPECT_FALSE(world.engine.log().Contains("no game services to sign in to"));
    }
}

}  // namespace
