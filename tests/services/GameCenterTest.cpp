/*
 * Checks how GameCenter signs in and out, reports achievements and keeps its marks in the store.
 * Most tests hand it a HeldServices, which stores the callbacks, so the test chooses when an
 * answer comes and whether it succeeded. The centre owns those services; the test keeps a plain
 * reference, good only while the centre lives. The expected results are then read from the
 * centre's flags, the stored keys and the log.
 */
#include "persistence/ConnectedStore.hpp"
#include "services/GameCenter.hpp"
#include "services/LocalGameServices.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Game services that keep each request until the test answers it.
class HeldServices final : public game::GameServices {
public:
    // Callbacks are added in call order and stay in the vector after being answered, so a second
    // request is found at index 1.
    void SignIn(Callback done) override { pending.push_back(std::move(done)); }
    void SignOut(Callback done) override { signOuts.push_back(std::move(done)); }
    void UnlockAchievement(std::string_view id, Callback done) override {
        // Copied into a string, since the view may not outlive the call.
        unlockIds.emplace_back(id);
        unlocks.push_back(std::move(done));
    }
    std::vector<std::string> UnlockedAchievements() const override { return known; }
    std::vector<std::string> known;  // unlocked before
    std::vector<Callback> pending;
    std::vector<Callback> signOuts;
    std::vector<Callback> unlocks;
    std::vector<std::string> unlockIds;
};

class GameCenterTest : public ::testing::Test {
protected:
    // The world is declared before the store and so is built first, which lets the store connect
    // to its engine.
    GameCenterTest() : connected(world.engine) {}

    // Steps one frame before handing the centre out, so that the tests work with an object that is
    // already running.
    game::GameCenter& Make() {
        game::GameCenter& center = world.Create("GameCenter").AddComponent<game::GameCenter>();
        world.Step();
        return center;
    }
    // Counts lines equal to the whole text, so a repeated message shows up as 2; the log's
    // Contains could not tell once from twice.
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
    // No services are set here, so the centre uses its default local ones. They answer within the
    // call, which is why the flags can be checked without another step.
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
    // Taken before the pointer is moved into the centre, since held is empty after that.
    HeldServices& services = *held;
    center.SetServices(std::move(held));

    center.Authenticate();
    ASSERT_EQ(services.pending.size(), 1u);
    services.pending[0]({false, "network unreachable"});
    EXPECT_FALSE(center.LoggedIn);
    EXPECT_TRUE(world.engine.log().Contains("Sing in failed: network unreachable"));
    // The connect key is written on success only, so a failed attempt leaves no trace in the
    // store.
    EXPECT_FALSE(game::GameDataController::Exists(game::GameCenter::kConnectKey));

    center.Authenticate();
    // A new request must go out: a failure must not leave the centre believing that a sign-in is
    // still under way.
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
        // Destroys the centre together with the services it owns and their list of callbacks,
        // which is why the answer was copied first.
        host::DestroyImmediate(center.gameObject());
        // A successful answer, so the missing key below can only mean that the callback noticed
        // its object was gone.
        answer({true, ""});
    }
    EXPECT_FALSE(game::GameDataController::Exists(game::GameCenter::kConnectKey));
}

TEST_F(GameCenterTest, SignOutForgetsTheConnectionOnlyWhenItSucceeds) {
    game::GameCenter& center = Make();
    auto held = std::make_unique<HeldServices>();
    HeldServices& services = *held;
    center.SetServices(std::move(held));
    center.Authenticate();
    services.pending[0]({true, ""});

    center.ButtonSignOut();
    ASSERT_EQ(services.signOuts.size(), 1u);
    services.signOuts[0]({false, "services busy"});
    // After a refused sign-out both the flag and the stored key stay as they were; they change
    // together once it succeeds.
    EXPECT_TRUE(center.LoggedIn);
    EXPECT_TRUE(game::GameDataController::Exists(game::GameCenter::kConnectKey));
    EXPECT_TRUE(world.engine.log().Contains("Sing out failed: services busy"));

    center.ButtonSignOut();
    services.signOuts[1]({true, ""});
    EXPECT_FALSE(center.LoggedIn);
    EXPECT_FALSE(game::GameDataController::Exists(game::GameCenter::kConnectKey));
    EXPECT_EQ(Lines("SignInClient :: Player signed out"), 1);
    center.Authenticate();  // signed out: a new sign-in is asked for
    // One request from the start of the test and one after the sign-out.
    EXPECT_EQ(services.pending.size(), 2u);
}

TEST_F(GameCenterTest, BossAchievementsFollowTheTableAndTheSignIn) {
    struct Case {
        int boss;
        bool signedIn;
        std::vector<std::string> unlocked;
    };
    // Bosses 1 to 5 have an achievement, named with their number. The values 0, -2, 6 and 9 fall
    // on either side of that range and must send nothing, as must a valid boss while signed out.
    const Case cases[] = {
        {1, true, {"Shooter_Boss1"}}, {3, true, {"Shooter_Boss3"}}, {5, true, {"Shooter_Boss5"}},
        {0, true, {}},                {-2, true, {}},               {6, true, {}},
        {9, true, {}},                {3, false, {}},
    };
    for (const Case& c : cases) {
        game::GameCenter& center = Make();
        auto held = std::make_unique<HeldServices>();
        HeldServices& services = *held;
        center.SetServices(std::move(held));
        // Sets the flag directly, so the case does not depend on the sign-in path.
        center.LoggedIn = c.signedIn;
        center.SubmitBossAchievement(c.boss);
        EXPECT_EQ(services.unlockIds, c.unlocked) << c.boss;
        // Removes this case's centre, and the services with it, before the next case makes its
        // own.
        host::DestroyImmediate(center.gameObject());
    }
}

TEST_F(GameCenterTest, UnlockAnswersAreLoggedEitherWay) {
    game::GameCenter& center = Make();
    auto held = std::make_unique<HeldServices>();
    HeldServices& services = *held;
    center.SetServices(std::move(held));
    center.LoggedIn = true;
    center.SubmitBossAchievement(2);
    center.SubmitUpgradeAchievement(game::UpgradeType::Cannon);
    ASSERT_EQ(services.unlocks.size(), 2u);
    // The answers are given in the order of the calls: index 0 belongs to the boss and index 1 to
    // the upgrade.
    services.unlocks[0]({true, ""});
    services.unlocks[1]({false, "quota exceeded"});
    EXPECT_EQ(Lines("SubmitUpgradeAchievement :: Achievement reported"), 1);
    EXPECT_TRUE(world.engine.log().Contains("SubmitUpgradeAchievement :: Failed: quota exceeded"));
}

TEST_F(GameCenterTest, LocalAchievementsAreKeptInTheStoreOnceEach) {
    game::LocalGameServices local;
    int answers = 0;
    // The third id repeats the first. It is still answered as a success, giving three answers, but
    // the list keeps two ids in the order they were first unlocked.
    for (const char* id : {"Shooter_Boss2", "Shooter_Upgrade1", "Shooter_Boss2"})
        local.UnlockAchievement(id, [&](const game::GameServices::Result& r) { answers += r.succeeded; });
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(local.UnlockedAchievements(), (std::vector<std::string>{"Shooter_Boss2", "Shooter_Upgrade1"}));
    EXPECT_EQ(game::LocalGameServices().UnlockedAchievements().size(), 2u);  // read back from the store

    // A stored value of the wrong type reads as an empty list instead of stopping the game.
    connected.store.values[std::string(game::LocalGameServices::kUnlockedKey)] = std::string("not a list");
    EXPECT_TRUE(local.UnlockedAchievements().empty());
    // From here on the store refuses writes, so the next unlock cannot be kept and must be
    // answered as failed.
    connected.store.failWrites = true;
    bool failed = false;
    local.UnlockAchievement("Shooter_Boss4", [&](const game::GameServices::Result& r) { failed = !r.succeeded; });
    EXPECT_TRUE(failed) << "a lost unlock is not reported as kept";
}

TEST_F(GameCenterTest, OnlyANewSucceededUnlockIsUnseenAndItsListenersHearOfIt) {
    struct Case {
        const char* what;
        bool knownBefore;
        bool succeeded;
        bool unseen;
    };
    // The unseen mark needs both conditions: the services accept the report and the id was not
    // among those unlocked before.
    const Case cases[] = {
        {"a new achievement", false, true, true},
        {"one unlocked before", true, true, false},
        {"a failed report", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameCenter& center = Make();
        auto held = std::make_unique<HeldServices>();
        HeldServices& services = *held;
        // Filled in before the services are handed over, so the centre sees the earlier unlock
        // whenever it first asks.
        if (c.knownBefore) services.known = {"Shooter_Boss2"};
        center.SetServices(std::move(held));
        center.LoggedIn = true;
        int told = 0;
        // The counter is captured by reference and belongs to this case, so it has to outlive the
        // centre's use of the listener.
        center.AddUnseenListener([&] { ++told; });
        center.SubmitBossAchievement(2);
        EXPECT_FALSE(center.HasUnseenAchievement());  // not before the services answer
        ASSERT_EQ(services.unlocks.size(), 1u);
        services.unlocks[0]({c.succeeded, c.succeeded ? "" : "services busy"});
        EXPECT_EQ(center.HasUnseenAchievement(), c.unseen);
        EXPECT_EQ(told, c.unseen ? 1 : 0);
        // The mark is in the store: a game centre of the next launch still has it.
        host::DestroyImmediate(center.gameObject());
        // A newly made centre has only the store to go by, so the mark must have been written
        // there.
        EXPECT_EQ(Make().HasUnseenAchievement(), c.unseen);
        // Without this the mark from the first case would still be set when the next one begins.
        game::GameDataController::Delete(game::GameCenter::kUnseenKey);
        // The centre made for the check above was not kept in a variable, so it is reached through
        // the static Instance.
        host::DestroyImmediate(game::GameCenter::Instance->gameObject());
    }
}

}  // namespace
