// Remote settings, the badges and the review-request entry.
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedRemoteSettings.hpp"
#include "host/platform/ScriptedRewardedAds.hpp"
#include "host/platform/TempFolder.hpp"
#include "services/AdsIntegration.hpp"
#include "services/CustomAnalytics.hpp"
#include "services/IOSReviewRequest.hpp"
#include "services/NotificationController.hpp"
#include "services/RemoteSettingLoader.hpp"
#include "support/TestWorld.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using game::RemoteSettingLoader;

// The loader takes its value from the platform's remote settings, and the test follows one loader
// through a series of pushed updates.
TEST(RemoteSettingLoader, ContinueCounterIsTheDefaultUntilAnUpdateReplacesIt) {
    test::TestWorld world;
    // The cast is unchecked, so it relies on a new test world's platform starting with scripted
    // remote settings.
    auto& remote = static_cast<host::ScriptedRemoteSettings&>(world.engine.Get<host::Platform>().remoteSettings());
    // The counter is static and outlives each world. Starting from 0 makes the 2 below prove that
    // the new component wrote the default.
    RemoteSettingLoader::ContinueCounter = 0;
    world.Create("Loader").AddComponent<RemoteSettingLoader>();
    EXPECT_EQ(RemoteSettingLoader::ContinueCounter, 2);  // no remote values yet
    struct Step {
        const char* values;
        int expected;
    };
    const Step steps[] = {
        {R"({"ContinueCounter": 5})", 5},
        {R"({"ContinueCounter": 1, "Other": true})", 1},
        {R"({"Other": 3})", 2},  // an update without the key gives the default again
        {R"({"ContinueCounter": "three"})", 2},
    };
    // The steps share one loader and run in order, so each also checks that the value before it
    // does not linger: after the 1, an update without the key must give 2.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.values);
        remote.Push(host::Json::Value::parse(s.values));
        world.Step();
        EXPECT_EQ(RemoteSettingLoader::ContinueCounter, s.expected);
    }
}

TEST(RemoteSettingLoader, ANamedFileServesAsTheRemoteSettings) {
    test::TempFolder folder;
    std::ofstream(folder / "tuning.json") << R"({"ContinueCounter": 4})";
    std::ofstream(folder / "remote-settings.json") << R"({"ContinueCounter": 9})";
    // Both files exist in both passes, so 4 or 9 tells which one was read. As the passes expect
    // different numbers, a static value left from the first cannot satisfy the second.
    for (bool named : {true, false}) {
        SCOPED_TRACE(named ? "--remote-settings tuning.json" : "the data folder's file");
        test::TestWorld world;
        host::Platform::LocalOptions options;
        options.dataFolder = folder.path();
        if (named) options.remoteSettingsFile = folder / "tuning.json";
        // The services are chosen before the loader is created, so that it starts with the file
        // settings already in place.
        world.engine.Get<host::Platform>().UseLocalServices(options);
        world.Create("Loader").AddComponent<RemoteSettingLoader>();
        world.Step();
        EXPECT_EQ(RemoteSettingLoader::ContinueCounter, named ? 4 : 9);
    }
}

TEST(CustomAnalytics, TheGamesEventsBecomeJsonLinesInTheDataFolder) {
    test::TempFolder folder;
    test::TestWorld world;
    host::Platform& platform = world.engine.Get<host::Platform>();
    host::Platform::LocalOptions options;
    options.dataFolder = folder.path();
    platform.UseLocalServices(options);
    // Installed after UseLocalServices, so that the scripted ads are the ones in force whatever
    // that call set up.
    platform.Install(std::make_unique<host::ScriptedRewardedAds>());
    world.Create("Ads").AddComponent<game::AdsIntegration>();
    world.Step();
    game::AdsIntegration::Instance->ShowAdForContinue();
    game::AdsIntegration::Instance->ShowAdForTripler();
    game::AdsIntegration::Instance->ShowAdForTreasure();
    const host::Json::Value promo = {{"PromoURL", "https://example.org/skyrush"}};
    game::CustomAnalytics::CustomEvent(world.engine, game::CustomAnalytics::CROSS_PROMO, &promo);

    // The world is still alive here, so the events must reach the file as they happen and not at
    // shutdown.
    std::ifstream in(folder / host::Platform::kAnalyticsFile);
    std::vector<std::pair<std::string, std::string>> lines;  // name, details
    for (std::string line; std::getline(in, line);) {
        const host::Json::Value event = host::Json::Value::parse(line);
        lines.emplace_back(event.at("name").get<std::string>(), host::Json::Dump(event.at("details")));
        // The time differs from run to run, so only its type is checked.
        EXPECT_TRUE(event.at("time").is_string());
    }
    // Comparing whole vectors fixes the order and the number of events, so a missing, doubled or
    // extra line fails. An event sent without details must be written as an empty object.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AD_CONTINUE", "{}"},
        {"AD_TRIPLER", "{}"},
        {"AD_TREASURE", "{}"},
        {"CrossPromo", R"({"PromoURL":"https://example.org/skyrush"})"},
    };
    EXPECT_EQ(lines, expected);
}

TEST(NotificationController, ANewAchievementShowsTwoBadgesAndATreasureOne) {
    test::TestWorld world;
    auto& badges = world.Create("Badges").AddComponent<game::NotificationController>();
    badges.IngameMenuButtonNotification = &world.Create("Menu");
    badges.AchievementTabNotification = &world.Create("Tab");
    badges.TreasureNotification = &world.Create("Treasure");
    // All badges start off, so that a true below can only come from the controller.
    for (auto* go : {badges.IngameMenuButtonNotification, badges.AchievementTabNotification, badges.TreasureNotification})
        go->SetActive(false);
    // Reads the live state at each call, in the order menu button, achievement tab, treasure.
    auto shown = [&] {
        return std::vector<bool>{badges.IngameMenuButtonNotification->activeSelf(),
                                 badges.AchievementTabNotification->activeSelf(),
                                 badges.TreasureNotification->activeSelf()};
    };
    badges.ShowNotification(game::NotificationType::NewAchievement);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    // Number 1 stands for the treasure badge, and the two achievement badges must stay on beside
    // it.
    badges.ShowNotificationNumber(1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    badges.ClearNotification(game::NotificationType::Treasure);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    badges.ShowNotificationNumber(7);  // no such badge
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    // Number 0 stands for the new achievement, so one clear takes down both of its badges.
    badges.ClearNotificationNumber(0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST(IOSReviewRequest, SaysTheNativePromptIsMissingAndAsksThePlatformsStandIn) {
    test::TestWorld world;
    world.engine.log().Capture();
    game::IOSReviewRequest::RequestReview(world.engine);
    EXPECT_TRUE(world.engine.log().Contains(
        "Native iOS review request wasn't performed due to incompatible platform."));
    // The logged message does not replace the request: the platform must still be asked, exactly
    // once.
    EXPECT_EQ(world.engine.Get<host::Platform>().app().reviewRequests(), 1);
}

}  // namespace
