/*
 * Checks how SaveGame loads, merges, times and stores the player's record through
 * GameDataController. Adding the component reads the stored slot and record at once, FromJson
 * merges by keeping the larger value, and SaveStats writes the date and the record. Most tests use
 * a scripted store whose values and calls can be inspected, while the durability test uses the
 * local database and a killed child process. The last test follows store problems to the on-screen
 * note.
 */
#include "persistence/SaveGame.hpp"

#include "ConnectedStore.hpp"
#include "host/platform/Platform.hpp"
#include "persistence/GameDataController.hpp"
#include "host/ui/Text.hpp"
#include "run/CommonNote.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::GameDataController;
using game::SaveGame;

// connected is built from world.engine, so it has to be declared after world. Destruction then
// runs in reverse, and GameDataController is disconnected while the engine's platform still
// exists.
class SaveGameTest : public ::testing::Test {
protected:
    // The component loads as soon as it is added, so anything a test puts in the store must be
    // there before this call.
    SaveGame& CreateRecord() { return world.Create("SaveGame").AddComponent<SaveGame>(); }

    std::string StoredRecord(int slot = 0) {
        // Both at and std::get throw if the key is missing or holds another type, so a record that
        // was never written fails the test instead of passing as empty text.
        return std::get<std::string>(connected.store.values.at(SaveGame::RecordKey(slot)));
    }

    test::TestWorld world;
    test::ConnectedStore connected{world.engine};
};

// Starting the game must not create a record: loading and 30 idle steps make no writes, and the
// first SaveStats makes one for the date and one for the record.
TEST_F(SaveGameTest, FirstLaunchReadsDefaultsAndWritesNothingUntilTheFirstSave) {
    SaveGame& save = CreateRecord();
    EXPECT_EQ(SaveGame::Instance, &save);
    EXPECT_EQ(save.Money, 0);
    EXPECT_EQ(save.Consensus, 0);
    EXPECT_FLOAT_EQ(save.TimePlayed, 0);
    EXPECT_EQ(save.SaveTime, -1);
    EXPECT_EQ(connected.AllWrites(), 0);
    world.Step(30);
    EXPECT_EQ(connected.AllWrites(), 0);

    save.SaveStats();
    EXPECT_EQ(connected.Writes("SaveDate"), 1);
    EXPECT_EQ(connected.Writes("Savedata_0"), 1);
    EXPECT_FALSE(connected.store.values.contains("SvSlot"));  // written back only when a record is loaded
    EXPECT_EQ(std::get<std::int64_t>(connected.store.values.at("SaveDate")),
              host::DateService::EncodeSaveDate(test::ConnectedStore::kNowTicks));
}

// KillCounter, CurrentLevel, ResetCounter and TutoActive are set to show that they stay out of the
// record. The text is compared exactly, so it also fixes the order of members and the form of
// numbers: 0.1f must appear as 0.1, not as the longer digits it has once widened to double.
TEST_F(SaveGameTest, RecordHasExactlyTwelveMembersInOrderWithIntegersAsIntegers) {
    SaveGame& save = CreateRecord();
    save.Money = 500;
    save.TimePlayed = 0.1f;
    save.BestDistance = 2.5f;
    save.Plane3 = 1;
    save.Consensus = 1;
    save.KillCounter = 77;
    save.CurrentLevel = 4;
    save.ResetCounter = 2;
    save.TutoActive = true;
    // Moves the start of the running session to the present, so that saving adds no elapsed time
    // to the 0.1 in TP.
    save.sessionTimer = world.engine.time().time();
    save.SaveStats();
    EXPECT_EQ(StoredRecord(),
              R"({"TP":0.1,"CAU":0,"M":500,"PL":0,"TKC":0,"BC":0,"BD":2.5,"P1":0,"P2":0,"P3":1,"P4":0,"CONS":1})");
}

TEST_F(SaveGameTest, MergeKeepsTheLargerOfEachValue) {
    struct Case {
        std::int32_t local;
        std::int32_t incoming;
        std::int32_t expected;
    };
    for (Case c : {Case{0, 500, 500}, Case{800, 500, 800}, Case{200, 500, 500}}) {
        SaveGame& save = CreateRecord();
        save.Money = c.local;
        save.BossCounter = c.local;
        // The halves and quarters keep the two sides distinct: 800.5 against 500.25 stays 800.5,
        // and 0.5 against 500.25 becomes 500.25.
        save.TimePlayed = static_cast<float>(c.local) + 0.5f;
        host::Json::Value json = {{"M", c.incoming}, {"BC", c.incoming}, {"TP", c.incoming + 0.25}};
        // Passing false merges without saving, so the record created for the next case still
        // starts from an empty store.
        save.FromJson(json, false);
        EXPECT_EQ(save.Money, c.expected) << c.local << " merged with " << c.incoming;
        EXPECT_EQ(save.BossCounter, c.expected);
        EXPECT_FLOAT_EQ(save.TimePlayed, c.local > c.incoming ? c.local + 0.5f : c.incoming + 0.25f);
    }
}

// Plane4 is absent and counts as 0, which cannot beat the local 3. CONS 2.9 is cut to 2 rather
// than rounded, and the text in PL counts as 0 instead of stopping the merge.
TEST_F(SaveGameTest, MissingMembersCountAsZeroAndAnyNumberIsAccepted) {
    SaveGame& save = CreateRecord();
    save.Plane4 = 3;
    save.FromJson({{"CONS", 2.9}, {"P1", 1}, {"PL", "not a number"}}, false);
    EXPECT_EQ(save.Plane4, 3);
    EXPECT_EQ(save.Consensus, 2);
    EXPECT_EQ(save.Plane1, 1);
    EXPECT_EQ(save.PlaneCounter, 0);
}

TEST_F(SaveGameTest, ASavedRecordLoadsIntoAFreshRecordOfTheStoredSlot) {
    {
        SaveGame& save = CreateRecord();
        save.Money = 500;
        save.TimePlayed = 12.9f;
        save.SaveStats();
        // Destroying the object at once clears Instance, so the next record has to get its 500
        // from the store.
        host::DestroyImmediate(save.gameObject());
    }
    EXPECT_EQ(SaveGame::Instance, nullptr);
    SaveGame& fresh = CreateRecord();
    EXPECT_EQ(fresh.Money, 500);
    EXPECT_FLOAT_EQ(fresh.TimePlayed, 12.9f);
    EXPECT_EQ(fresh.SaveTime, host::DateService::EncodeSaveDate(test::ConnectedStore::kNowTicks));
    EXPECT_EQ(std::get<std::int32_t>(connected.store.values.at("SvSlot")), 0);

    // Another slot number in the store selects that slot's record.
    connected.store.values["SvSlot"] = std::int32_t{3};
    connected.store.values["Savedata_3"] = std::string(R"({"M":42})");
    // With slot 0 gone, the 42 can come from Savedata_3 alone.
    connected.store.values.erase("Savedata_0");
    SaveGame& third = world.Create("Third").AddComponent<SaveGame>();
    EXPECT_EQ(third.Money, 42);
}

TEST_F(SaveGameTest, TextThatIsNoObjectMergesNothingButTheSlotIsWritten) {
    for (const char* text : {"[1, 2]", "{broken", "17"}) {
        // Clearing also removes the SvSlot written in the previous pass, which would otherwise
        // satisfy the check below.
        connected.store.values.clear();
        connected.store.values["Savedata_0"] = std::string(text);
        SaveGame& save = CreateRecord();
        EXPECT_EQ(save.Money, 0) << text;
        EXPECT_TRUE(connected.store.values.contains("SvSlot")) << text;
    }
}

TEST_F(SaveGameTest, PlayTimeFollowsTheGameClockAndGetPlayedTimeDropsTheFraction) {
    SaveGame& save = CreateRecord();
    save.TimePlayed = 12.9f;
    // The fraction is dropped before the value is scaled by 1000: 12.9 becomes 12 and then 12000,
    // not 12900.
    EXPECT_EQ(save.GetPlayedTime(), 12000);

    world.Run(1.0f);
    world.engine.time().SetTimeScale(0);  // time at scale 0 is not play time
    world.Run(5.0f);
    world.engine.time().SetTimeScale(1);
    // One second of scaled time brings 12.9 to 13.9, hence 13000; the five seconds at scale 0 add
    // nothing. The call also adds the elapsed time to TimePlayed, as the next check shows.
    EXPECT_EQ(save.GetPlayedTime(), 13000);
    EXPECT_NEAR(save.TimePlayed, 13.9f, 1e-3f);
    save.SaveStats();
    EXPECT_NEAR(save.TimePlayed, 13.9f, 1e-3f);  // accounted once, not twice
}

TEST_F(SaveGameTest, PausingTheAppSavesAndResumingDoesNot) {
    CreateRecord();
    world.Step();
    // false is the resume signal and must not write; pausing and quitting each store the record
    // once.
    world.engine.SendApplicationPause(false);
    EXPECT_EQ(connected.AllWrites(), 0);
    world.engine.SendApplicationPause(true);
    EXPECT_EQ(connected.Writes("Savedata_0"), 1);
    EXPECT_EQ(connected.Writes("SaveDate"), 1);
    world.engine.SendApplicationQuit();
    EXPECT_EQ(connected.Writes("Savedata_0"), 2);
}

// SaveTime keeps the date read at start-up, here -1234, because the cloud check compares the
// snapshot with it. The store gets the new date, one minute later on the scripted clock.
TEST_F(SaveGameTest, MergingWithSaveWritesTheDateButKeepsTheStartUpSaveTime) {
    connected.store.values["SaveDate"] = std::int64_t{-1234};
    SaveGame& save = CreateRecord();
    EXPECT_EQ(save.SaveTime, -1234);
    connected.clock.Advance(60 * host::DateService::kTicksPerSecond);
    save.FromJson({{"M", 9}}, true);
    EXPECT_EQ(save.SaveTime, -1234);
    EXPECT_EQ(std::get<std::int64_t>(connected.store.values.at("SaveDate")),
              host::DateService::EncodeSaveDate(test::ConnectedStore::kNowTicks + 60 * host::DateService::kTicksPerSecond));
    EXPECT_NE(StoredRecord().find(R"("M":9)"), std::string::npos);
}

TEST_F(SaveGameTest, EveryKeyCarriesThePathPrefix) {
    GameDataController::AndroidInternalPath = "data/";
    SaveGame& save = CreateRecord();
    save.SaveStats();
    // The prefix is static and would carry over into later tests, so it is reset before the
    // checks.
    GameDataController::AndroidInternalPath.clear();
    EXPECT_TRUE(connected.store.values.contains("data/Savedata_0"));
    EXPECT_TRUE(connected.store.values.contains("data/SaveDate"));
    EXPECT_FALSE(connected.store.values.contains("Savedata_0"));
}

TEST(SaveGameDurability, ARecordSurvivesTheProcessBeingKilledRightAfterASave) {
    std::string folder = "/tmp/skyrush-save-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and folder then holds the real path.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    host::Platform::LocalOptions options;
    options.dataFolder = folder;

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child builds its world after the fork, so no open database is shared between the two
        // processes.
        test::TestWorld world;
        world.engine.Get<host::Platform>().UseLocalServices(options);
        SaveGame& save = world.Create("SaveGame").AddComponent<SaveGame>();
        save.Money = 1234;
        save.BossCounter = 3;
        save.SaveStats();
        std::raise(SIGKILL);  // no destructors, no close of the database
        // Reached only if the signal did not end the child. It keeps the child from going on with
        // the parent's tests, and the normal exit then fails the WIFSIGNALED check.
        std::_Exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    {
        test::TestWorld world;
        world.engine.Get<host::Platform>().UseLocalServices(options);
        SaveGame& save = world.Create("SaveGame").AddComponent<SaveGame>();
        EXPECT_EQ(save.Money, 1234);
        EXPECT_EQ(save.BossCounter, 3);
        EXPECT_NE(save.SaveTime, -1);
    }
    EXPECT_FALSE(GameDataController::connected());  // the record let go of the platform with its engine
    std::filesystem::remove_all(folder);
}

// Trouble with the store reaches the player through the game's note, once for each new
// problem, even when the note comes to exist after the problem.
TEST_F(SaveGameTest, StoreProblemsAreShownOnceEachThroughTheNote) {
    CreateRecord();
    connected.store.InjectProblem("Progress is not being saved: store.db cannot be used (the disk is full)");
    world.Step();  // no note yet: the problem waits

    host::GameObject& banner = world.Create("NoteBanner");
    auto& note = banner.AddComponent<game::CommonNote>();
    auto& label = world.Create("Label", &banner.transform()).AddComponent<host::Text>();
    note.NoteText = &label;
    world.Step();
    EXPECT_EQ(label.text(), "Progress is not being saved: store.db cannot be used (the disk is full)");
    // BestFit is switched on for the warning, whose text is much longer than a usual note, and the
    // ordinary note below must switch it off again.
    EXPECT_TRUE(label.BestFit);

    note.ShowNote("CONTINUED!");
    world.Step(10);
    EXPECT_EQ(label.text(), "CONTINUED!");  // the same problem is not shown again
    EXPECT_FALSE(label.BestFit);            // a note after a warning has the note's own look

    connected.store.InjectProblem("store.db was damaged; it was kept as store.db.corrupt-1");
    world.Step();
    EXPECT_EQ(label.text(), "store.db was damaged; it was kept as store.db.corrupt-1");
}

}  // namespace
