// The splash signs a remembered player in once the game scene is up.
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "services/GameCenter.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFixtures = std::string(SKYRUSH_SOURCE_DIR) + "/tests/run/startup_fixtures";

// Launches from scene 0 of the fixtures, whose game scene holds a GameCenter.
class SplashSignInTest : public ::testing::Test {
protected:
    // The content directory and the remembered sign-in are stored before the scene loads, so the
    // splash finds both from its first frame. A failed assertion here leaves only this helper, not
    // the calling test.
    void Launch(bool signedInBefore) {
        world.engine.Get<host::Content>().SetDirectory(kFixtures);
        if (signedInBefore) world.engine.Get<host::Platform>().store().Save("STORAGE_CONNECT", true);
        ASSERT_NE(world.engine.Get<host::SceneLoader>().LoadScene(0), nullptr);
    }
    // Counts whole log lines equal to the message; each comparison adds 0 or 1.
    int Authentications() {
        int n = 0;
        for (const std::string& line : world.engine.log().Lines()) n += line == "SignInClient :: Authenticate";
        return n;
    }

    test::TestWorld world;
};

TEST_F(SplashSignInTest, ARememberedPlayerIsSignedInOnceTheGameSceneHasLoaded) {
    Launch(true);
    world.Run(0.3f);
    EXPECT_EQ(Authentications(), 0);
    // Loading takes several frames, so this waits for the service to appear, at most 60 frames.
    // The step after it gives the splash one frame to react.
    for (int i = 0; i < 60 && !game::GameCenter::Instance; ++i) world.Step();
    ASSERT_NE(game::GameCenter::Instance, nullptr);
    world.Step();
    EXPECT_TRUE(game::GameCenter::Instance->LoggedIn);
    world.Run(1.0f);
    EXPECT_EQ(Authentications(), 1);
    // The search includes hidden objects, so null means the splash is gone and not merely
    // inactive.
    EXPECT_EQ(world.engine.FindScene(0)->Find("Splash", true), nullptr);
}

TEST_F(SplashSignInTest, APlayerWhoNeverSignedInIsNotSignedIn) {
    Launch(false);
    world.Run(1.0f);
    ASSERT_NE(game::GameCenter::Instance, nullptr);
    EXPECT_FALSE(game::GameCenter::Instance->LoggedIn);
    EXPECT_EQ(Authentications(), 0);
    EXPECT_EQ(world.engine.FindScene(0)->Find("Splash", true), nullptr);
}

}  // namespace
