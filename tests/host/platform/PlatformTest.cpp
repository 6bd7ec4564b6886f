/*
 * Checks the object that gives the game its platform services, and some of those services
 * directly. A new Platform holds scripted services; tests then replace single ones with Install,
 * or switch to file-backed ones with UseLocalServices. Work that finishes outside a frame waits in
 * a queue and is delivered when the world steps. The tests of local services use temporary
 * folders, and build a second world on the same folder to see what was kept.
 */
#include "host/platform/Platform.hpp"

#include "TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "host/platform/FileAnalytics.hpp"
#include "host/platform/FileRemoteSettings.hpp"
#include "host/platform/FolderSavedGames.hpp"
#include "host/platform/ScriptedAppServices.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/platform/ScriptedLocalization.hpp"
#include "host/platform/ScriptedRemoteSettings.hpp"
#include "host/platform/SqliteKeyValueStore.hpp"
#include "host/platform/TableLocalization.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace {

using host::Json;
using host::Platform;

TEST(Platform, StartsWithScriptedServicesInMemory) {
    test::TestWorld world;
    Platform& platform = world.engine.Get<Platform>();

    // The accessor returns an interface, so the cast shows which class stands behind it.
    auto* store = dynamic_cast<host::ScriptedKeyValueStore*>(&platform.store());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(dynamic_cast<host::ScriptedAppServices*>(&platform.app()));
    platform.store().Save("Money", std::int32_t{5});
    // The typed Save reaches the store as a Write, and the scripted store records that as its
    // latest call.
    EXPECT_EQ(store->calls.back(), (host::ScriptedCall{"Write", "Money"}));

    // The game's own term tables, in English, the language kept in the scripted store.
    EXPECT_EQ(platform.localization().CurrentLanguage(), "en");
    EXPECT_EQ(platform.localization().Translate("BossBeaten"), "BOSS BEATEN");
    platform.localization().SetLanguage("de");
    EXPECT_EQ(platform.localization().Translate("END"), "ENDE");
    // SetLanguage writes its choice to the key-value store, which is how a language can outlast
    // the localization object.
    EXPECT_EQ(platform.store().Load<std::string>("Language", ""), "de");

    EXPECT_EQ(platform.dates().UtcNow(), (host::DateTime{2026, 1, 1}));
    // Scripted time moves only when told to: 90 seconds past midnight is 00:01:30.
    platform.scriptedClock().Advance(90 * host::DateService::kTicksPerSecond);
    EXPECT_EQ(platform.dates().UtcNow(), (host::DateTime{2026, 1, 1, 0, 1, 30}));
    EXPECT_TRUE(world.engine.log().Lines().empty());
}

TEST(Platform, InstalledStoreCarriesTheLanguageUnlessALocalizationWasInstalled) {
    test::TestWorld world;
    Platform& platform = world.engine.Get<Platform>();
    auto store = std::make_unique<host::ScriptedKeyValueStore>(world.engine.log());
    // Saved before the store is installed: the localization has to pick the language up from the
    // new store.
    store->Save("Language", "fi");
    // Install takes ownership and returns a reference of the concrete type, so a test can keep
    // scripting the object it gave away.
    host::ScriptedKeyValueStore& installed = platform.Install(std::move(store));
    EXPECT_EQ(&platform.store(), &installed);
    EXPECT_EQ(platform.localization().CurrentLanguage(), "fi");
    EXPECT_EQ(platform.localization().Translate("PAUSE"), "TAUKO");

    host::ScriptedLocalization& scripted = platform.Install(std::make_unique<host::ScriptedLocalization>());
    scripted.SetText("en", "PAUSE", "HOLD");
    // Replacing the store again must not replace a localization that was installed explicitly.
    // HOLD, a text only the scripted one has, shows that it stayed.
    platform.Install(std::make_unique<host::ScriptedKeyValueStore>(world.engine.log()));
    EXPECT_EQ(&platform.localization(), &scripted);
    EXPECT_EQ(platform.localization().Translate("PAUSE"), "HOLD");
    EXPECT_EQ(scripted.calls.back(), (host::ScriptedCall{"Translate", "PAUSE"}));
}

TEST(Platform, RemoteUpdatesAndPostedResultsArriveDuringTheFrame) {
    test::TestWorld world;
    Platform& platform = world.engine.Get<Platform>();
    auto& remote = platform.Install(std::make_unique<host::ScriptedRemoteSettings>(world.engine.log()));

    int updates = 0;
    // Starts at a value that neither the default 2 nor the response 3 could give.
    std::int32_t seen = -1;
    remote.AddUpdateListener([&] {
        ++updates;
        seen = remote.GetInt("ContinueCounter", 2);
    });
    EXPECT_EQ(remote.GetInt("ContinueCounter", 2), 2);

    remote.response = Json::Value{{"ContinueCounter", 3}};
    remote.Refresh();
    EXPECT_EQ(updates, 0);  // nothing is delivered outside a frame
    EXPECT_EQ(remote.GetInt("ContinueCounter", 2), 2);
    world.Step();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(seen, 3);
    // A second frame with nothing new must not repeat the notification.
    world.Step();
    EXPECT_EQ(updates, 1);

    remote.Push(Json::Value::object());  // an update without the key: the default again
    world.Step();
    EXPECT_EQ(seen, 2);

    // A failed fetch does not call the listener: the count stays at 2, one for the refresh and one
    // for the push.
    remote.failCode = 503;
    remote.Refresh();
    world.Step();
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(world.engine.log().Contains("fetch failed with code 503"));

    // A result posted from a worker thread runs on the main thread, in the frame.
    std::thread::id ranOn;
    std::thread worker([&] { platform.mainThread().Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the post has happened before pending() is read.
    worker.join();
    EXPECT_EQ(platform.mainThread().pending(), 1u);
    // A default-constructed id stands for no thread, so the posted function has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    world.Step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(platform.mainThread().pending(), 0u);
}

TEST(Platform, LocalServicesKeepTheirFilesInTheDataFolder) {
    test::TempFolder folder;
    // Neither of these two levels exists yet, so the services have to create them.
    const std::filesystem::path data = folder / "share" / "skyrush";
    {
        // This world ends with the block, so the second run below opens the files after the first
        // has let go of them.
        test::TestWorld world;
        Platform& platform = world.engine.Get<Platform>();
        std::vector<std::filesystem::path> saved;  // what the durable-write listener heard
        platform.UseLocalServices({data, std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content" / "locale", "2.1", "fr_FR",
                                   [&](const std::filesystem::path& file) { saved.push_back(file); }});
        EXPECT_TRUE(dynamic_cast<host::SqliteKeyValueStore*>(&platform.store()));
        EXPECT_EQ(platform.app().dataFolder(), data);
        EXPECT_EQ(platform.app().versionText(), "2.1");
        // Only the language part of the locale fr_FR is used.
        EXPECT_EQ(platform.localization().CurrentLanguage(), "fr");
        // The two escaped bytes are a capital E with an acute accent in UTF-8.
        EXPECT_EQ(platform.localization().Translate("LEVEL COMPLETE"), "NIVEAU TERMIN\xC3\x89");

        // Drops whatever starting the services reported, so the next check sees this one save
        // alone.
        saved.clear();
        platform.store().Save("MusicOn", false);
        EXPECT_EQ(saved, std::vector<std::filesystem::path>{data / "store.db"});
        platform.preferences().SetString("PresentTimer", "42");
        // Setting a preference changes memory; it is the flush that writes the file and tells the
        // listener.
        ASSERT_TRUE(platform.preferences().Flush());
        EXPECT_EQ(saved.back(), data / "preferences.json");
        platform.analytics().CustomEvent("START 1");
        platform.analytics().CustomEvent("COMPLETED 1", {{"PlayTime", std::int64_t{12}}, {"Tries", 1}});
        // The data folder has no remote settings file. That is logged, and the other services
        // carry on.
        EXPECT_TRUE(world.engine.log().Contains("RemoteSettings: no"));
    }
    EXPECT_TRUE(std::filesystem::exists(data / "store.db"));
    EXPECT_TRUE(std::filesystem::exists(data / "preferences.json"));

    // The analytics file holds one JSON object per line, so each line must parse by itself.
    std::istringstream lines(test::TempFolder::ReadFile(data / "analytics.jsonl"));
    std::string line;
    std::vector<Json::Value> events;
    host::Log log;
    while (std::getline(lines, line)) {
        Json::Value event;
        ASSERT_TRUE(Json::Parse(line, event, log, "analytics"));
        events.push_back(event);
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "START 1");
    // An event sent without details still gets an empty object, so a reader can rely on the member
    // being there.
    EXPECT_EQ(events[0]["details"], Json::Value::object());
    EXPECT_EQ(Json::Dump(events[1]["details"]), "{\"PlayTime\":12,\"Tries\":1}");
    // Compares only the length, 24 characters, since the moment itself is not known to the test.
    EXPECT_EQ(events[1]["time"].get<std::string>().size(), std::string("2026-12-22T23:59:59.000Z").size());

    // A second run finds what the first one kept.
    test::TestWorld world;
    Platform& platform = world.engine.Get<Platform>();
    platform.UseLocalServices({data, std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content" / "locale", "2.1", "C", {}});
    EXPECT_EQ(platform.store().Load<bool>("MusicOn", true), false);
    EXPECT_EQ(platform.preferences().GetString("PresentTimer"), "42");
    // The French of the first run came from its locale and was not stored, so the C locale now
    // leads to English.
    EXPECT_EQ(platform.localization().CurrentLanguage(), "en");
}

// The cloud folder: the one given, else the data folder's preference, else cloud/ there.
TEST(Platform, TheSavedGamesFolderComesFromTheOptionsThePreferenceOrTheDataFolder) {
    struct Case {
        const char* name;
        std::string option;      // LocalOptions::cloudFolder, relative to the temp folder
        std::string preference;  // "CloudFolder" in preferences.json; empty: none
        std::string expected;    // relative to the temp folder
        // Whether UseLocalServices itself makes the folder.
        bool created;
    };
    // A relative preference is resolved against the data folder, so shared becomes data/shared.
    // The last row sets both, and the option wins.
    const Case cases[] = {
        {"default", "", "", "data/cloud", true},
        {"relative preference", "", "shared", "data/shared", false},
        {"option over preference", "given", "shared", "given", false},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::filesystem::path data = folder / "data";
        std::filesystem::create_directories(data);
        if (!c.preference.empty())
            test::TempFolder::WriteFile(data / "preferences.json", "{\"CloudFolder\":\"" + c.preference + "\"}");
        test::TestWorld world;
        Platform& platform = world.engine.Get<Platform>();
        Platform::LocalOptions options;
        options.dataFolder = data;
        // An empty option leaves cloudFolder unset, which lets the preference or the default
        // decide.
        if (!c.option.empty()) options.cloudFolder = folder / c.option;
        platform.UseLocalServices(options);
        auto* games = dynamic_cast<host::FolderSavedGames*>(&platform.savedGames());
        ASSERT_NE(games, nullptr) << c.name;
        EXPECT_EQ(games->folder(), folder / c.expected) << c.name;
        // A folder that was chosen is not created, so one that is absent, perhaps unmounted, can
        // later be reported as missing by the saved-games service.
        EXPECT_EQ(std::filesystem::is_directory(folder / c.expected), c.created) << c.name << ": only the default is made";
    }
}

// Folders where the services expect files: each is reported with its name, nothing aborts,
// and the preferences never replace what they could not read.
TEST(Platform, FoldersWhereFilesAreExpectedAreReportedAndLeftAlone) {
    test::TempFolder folder;
    const std::filesystem::path data = folder / "data", locale = folder / "locale";
    // Puts directories at the exact paths where the services will try to read files.
    for (const char* name : {Platform::kPreferencesFile, Platform::kRemoteSettingsFile})
        std::filesystem::create_directories(data / name);
    std::filesystem::create_directories(locale / "game.csv");
    test::TempFolder::WriteFile(locale / "extra.csv", "Term,en\nHELLO,HELLO THERE\n");

    test::TestWorld world;
    Platform& platform = world.engine.Get<Platform>();
    platform.UseLocalServices({data, locale, "1.0", "C"});
    for (const std::filesystem::path& file :
         {data / Platform::kPreferencesFile, data / Platform::kRemoteSettingsFile, locale / "game.csv"})
        EXPECT_TRUE(world.engine.log().Contains(file.string() + ": is a folder, not a file")) << file;
    EXPECT_EQ(platform.localization().Translate("HELLO"), "HELLO THERE");  // the readable table still counts

    platform.preferences().SetString("PresentTimer", "1");
    EXPECT_FALSE(platform.preferences().Flush());
    EXPECT_TRUE(std::filesystem::is_directory(data / Platform::kPreferencesFile));
}

TEST(MainThreadQueue, RunsInPostingOrderAndLeavesLatePostsForTheNextFrame) {
    host::MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] {
        ran.push_back(2);
        queue.Post([&] { ran.push_back(3); });
    });
    // One run takes only what was queued when it began. The third function, posted by the second,
    // stays pending; otherwise a function that posts itself again would keep the frame from
    // ending.
    queue.RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.pending(), 1u);
    queue.RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(FileRemoteSettings, ReadsItsFileAtStartAndOnRefresh) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "remote-settings.json";
    test::TempFolder::WriteFile(file, R"({"ContinueCounter": 4, "Rate": 0.5, "On": true, "Name": "x", "Bad": "7"})");
    host::Log log;
    log.Capture();
    host::FileRemoteSettings remote(file, log);
    int updates = 0;
    // Added after the constructor has read the file, yet it still hears of it, because delivery
    // waits for DeliverPending.
    remote.AddUpdateListener([&] { ++updates; });
    EXPECT_EQ(remote.GetInt("ContinueCounter", 2), 2);  // not before the frame
    remote.DeliverPending();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(remote.GetInt("ContinueCounter", 2), 4);
    EXPECT_EQ(remote.GetFloat("Rate", 0), 0.5f);
    EXPECT_TRUE(remote.GetBool("On", false));
    EXPECT_EQ(remote.GetString("Name", ""), "x");
    EXPECT_EQ(remote.GetInt("Missing", 9), 9);
    // A missing key gives its default without a log line; a value of the wrong type, checked next,
    // is logged as well.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(remote.GetInt("Bad", 9), 9);
    EXPECT_TRUE(log.Contains("RemoteSettings: \"Bad\" is \"7\", not a 32-bit integer"));

    // A file that no longer parses leaves the last good values in force and does not call the
    // listener.
    test::TempFolder::WriteFile(file, "{\"ContinueCounter\": ");
    remote.Refresh();
    remote.DeliverPending();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(remote.GetInt("ContinueCounter", 2), 4);
    EXPECT_TRUE(log.Contains(file.string() + ": not valid JSON"));

    // Once the file is readable again, the next refresh replaces the values and counts as the
    // second update.
    test::TempFolder::WriteFile(file, "{\"ContinueCounter\": 1}");
    remote.Refresh();
    remote.DeliverPending();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(remote.GetInt("ContinueCounter", 2), 1);
}

}  // namespace
