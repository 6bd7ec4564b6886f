#include "persistence/ConnectedStore.hpp"
#include "services/GameCenter.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Game services that keep each request until the test answers it.
class HeldServices final : public game::GameServices {
public:
    void SignIn(Callback done) override { pending.push_back(std::move(done)); }
    void SignOut(Callback done) override { signOuts.push_back(std::move(done)); }
    void UnlockAchievement(std::string_view id, Callback done) override {
        unlockIds.emplace_back(id);
        unlocks.push_back(std::move(done));
    }
    std::vector<std::string> UnlockedAchievements() const override { return {}; }
    std::vector<Callback> pending;
    std::vector<Callback> signOuts;
    std::vector<Callback> unlocks;
    std::vector<std::string> unlockIds;
};

class GameCenterTest : public ::testing::Test {
protected:
    GameCenterTest() : connected(world.engine) {}

    game::GameCenter& Make() {
        game::GameCenter& center = world.Create("GameCenter").AddComponent<game::GameCenter>();
        world.Step();
        return center;
    }
    int Lines(const std::string& line) {
        int n = 0;
        for (const std::string& l : world.engine.log().Lines()) n += l == line;
        return n;
    }

    test::TestWorld world;
    test::ConnectedStore connected;
};

TEST_F(GameCenterTest, LocalSignInSucceedsAndIsRememberedOnce) {
    game::GameCenter& center = Make();
    center.Authenticate();
    EXPECT_TRUE(center.LoggedIn);
    EXPECT_TRUE(center.Initialized);
    EXPECT_TRUE(game::GameDataController::Exists(game::GameCenter::kConnectKey));
    center.Authenticate();  // already signed in: nothing asked
    EXPECT_EQ(Lines("SignInClient :: Authenticate"), 1);
    EXPECT_EQ(Lines("SignInClient :: Player is signed"), 1);
}

TEST_F(GameCenterTest, AFailedSignInIsLoggedAndCanBeTriedAgain) {
    game::GameCenter& center = Make();
    auto held = std::make_unique<HeldServices>();
    HeldServices& services = *held;
    center.SetServices(std::move(held));

    center.Authenticate();
    ASSERT_EQ(services.pending.size(), 1u);
    services.pending[0]({false, "network unreachable"});
    EXPECT_FALSE(center.LoggedIn);
    EXPECT_TRUE(world.engine.log().Contains("Sing in failed: network unreachable"));
    EXPECT_FALSE(game::GameDataController::Exists(game::GameCenter::kConnectKey));

    center.Authenticate();
    ASSERT_EQ(services.pending.size(), 2u);
    services.pending[1]({true, ""});
    EXPECT_TRUE(center.LoggedIn);
    EXPECT_TRUE(game::GameDataController::Exists(game::GameCenter::kConnectKey));
}

TEST_F(GameCenterTest, AnAnswerAfterTheObjectIsGoneIsDropped) {
    game::GameCenter& center = Make();
    auto held = std::make_unique<HeldServices>();
    HeldServices& services = *held;
    center.SetServices(std::move(held));
    center.Authenticate();
    {
        game::GameServices::Callback answer = services.pending[0];  // outlives the services
        host::DestroyImmediate(center.gameObject());
        answer({true, ""});
    }
    EXPECT_FALSE(game::GameDataController::Exists(game::GameCenter::kConnectKey));
}

}  // namespace
