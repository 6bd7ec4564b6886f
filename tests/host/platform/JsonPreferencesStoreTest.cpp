/*
 * Checks a string preferences store that reads its JSON file when constructed and writes it back
 * on Flush. Values set in between live in memory only, so tests simulate a restart by building a
 * second store on the same path. A damaged file is renamed with a time stamp from the scripted
 * clock, which makes the new name predictable. An optional listener hears the paths of files that
 * were changed on disk.
 */
#include "host/platform/JsonPreferencesStore.hpp"

#include "TempFolder.hpp"
#include "host/core/Log.hpp"
#include "host/platform/DateService.hpp"
#include "host/platform/ScriptedClock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class JsonPreferencesStoreTest : public ::testing::Test {
protected:
    JsonPreferencesStoreTest() { log.Capture(); }
    // The fixture does not create the prefs folder. A test that plants a file there creates it
    // first; otherwise the store has to.
    std::filesystem::path file() const { return folder / "prefs" / "preferences.json"; }

    test::TempFolder folder;
    // The clock stands still at this moment, which gives the suffix 20261222-235959 in the tests
    // below.
    host::ScriptedClock clock{host::DateService::ToTicks({2026, 12, 22, 23, 59, 59})};
    host::Log log;
};

TEST_F(JsonPreferencesStoreTest, FlushedValuesAreThereAfterARestart) {
    {
        host::JsonPreferencesStore prefs(file(), clock, log);
        EXPECT_FALSE(prefs.HasKey("PresentTimer"));
        EXPECT_EQ(prefs.GetString("PresentTimer", "none"), "none");
        prefs.SetString("PresentTimer", "-8584036048864775808");
        prefs.SetString("Quote \"and\" \\slash", "line\nbreak");
        prefs.SetString("Gone", "x");
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Flush());
        // Set after the flush: the destructor at the end of this block must not write it.
        prefs.SetString("NotFlushed", "lost");
    }
    host::JsonPreferencesStore prefs(file(), clock, log);
    EXPECT_EQ(prefs.GetString("PresentTimer"), "-8584036048864775808");
    EXPECT_EQ(prefs.GetString("Quote \"and\" \\slash"), "line\nbreak");
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_FALSE(prefs.HasKey("NotFlushed"));
    EXPECT_TRUE(log.Lines().empty());
    // Only the file itself is left: no temporary files beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()), {}), 1);
}

TEST_F(JsonPreferencesStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::filesystem::create_directories(file().parent_path());
    // The first text ends too early to parse. The second is valid JSON, but an array where the
    // store needs an object.
    for (const char* text : {"{\"PresentTimer\": ", "[\"PresentTimer\"]"}) {
        SCOPED_TRACE(text);
        // Both rounds run at the same clock time and expect the same moved-aside name, so the
        // first round's file has to be removed.
        std::filesystem::remove_all(file().parent_path());
        std::filesystem::create_directories(file().parent_path());
        test::TempFolder::WriteFile(file(), text);
        log.Clear();

        host::JsonPreferencesStore prefs(file(), clock, log);
        EXPECT_FALSE(prefs.HasKey("PresentTimer"));
        std::filesystem::path aside = file().string() + ".corrupt-20261222-235959";
        EXPECT_EQ(test::TempFolder::ReadFile(aside), text);
        EXPECT_TRUE(log.Contains("moved them aside to " + aside.string()));
    }
}

TEST_F(JsonPreferencesStoreTest, MembersThatAreNotStringsAreIgnored) {
    std::filesystem::create_directories(file().parent_path());
    test::TempFolder::WriteFile(file(), R"({"PresentTimer": 5, "Name": "kept"})");
    host::JsonPreferencesStore prefs(file(), clock, log);
    // A member of the wrong type counts as absent and is not turned into "5"; its neighbours still
    // load.
    EXPECT_FALSE(prefs.HasKey("PresentTimer"));
    EXPECT_EQ(prefs.GetString("Name"), "kept");
    EXPECT_TRUE(log.Contains("\"PresentTimer\" is not a string"));
}

TEST_F(JsonPreferencesStoreTest, FailedFlushIsLoggedAndReported) {
    // A plain file named prefs keeps the folder of that name from being made, so the flush has
    // nowhere to write.
    test::TempFolder::WriteFile(folder / "prefs", "a file where the folder should be");
    host::JsonPreferencesStore prefs(file(), clock, log);
    prefs.SetString("PresentTimer", "1");
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(log.Contains("Preferences: cannot"));
}

TEST_F(JsonPreferencesStoreTest, OnlyCompletedFlushesAreReported) {
    std::vector<std::filesystem::path> heard;
    auto listen = [&](const std::filesystem::path& f) { heard.push_back(f); };
    host::JsonPreferencesStore prefs(file(), clock, log, listen);
    EXPECT_TRUE(prefs.Flush());  // nothing changed: nothing written
    EXPECT_TRUE(heard.empty());
    prefs.SetString("PresentTimer", "1");
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(heard, std::vector<std::filesystem::path>{file()});

    heard.clear();
    test::TempFolder::WriteFile(folder / "blocked", "a file where the folder should be");
    host::JsonPreferencesStore blocked(folder / "blocked" / "preferences.json", clock, log, listen);
    // The change matters: with nothing to write, Flush would return true and never touch the
    // blocked path.
    blocked.SetString("PresentTimer", "1");
    EXPECT_FALSE(blocked.Flush());
    EXPECT_TRUE(heard.empty());
}

TEST_F(JsonPreferencesStoreTest, DamagedFileMovedAsideIsReportedAndTheOldNameDropped) {
    std::filesystem::create_directories(file().parent_path());
    test::TempFolder::WriteFile(file(), "[1]");
    std::vector<std::filesystem::path> heard;
    // The listener runs inside the constructor, so heard has to exist before the store does.
    host::JsonPreferencesStore prefs(file(), clock, log, [&](const std::filesystem::path& f) { heard.push_back(f); });
    // The new name is reported first, then the old one, which no longer exists. A listener must
    // therefore cope with a path that has gone.
    const std::vector<std::filesystem::path> expected = {file().string() + ".corrupt-20261222-235959", file()};
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
