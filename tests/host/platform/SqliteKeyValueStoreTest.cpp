/*
 * Checks a key-value store kept in an SQLite file, above all what it does when that file cannot be
 * used. A corrupt file is renamed and replaced by a fresh one. Other failures leave the file alone
 * and carry on in memory, with memoryOnly() and problem() telling the caller. Faults come from a
 * substitute SQLite file layer, from files planted by the test, from a second connection that
 * holds a lock, or from killing a child process. Tests reopen the file with a new store to see
 * what really reached the disk.
 */
#include "host/platform/SqliteKeyValueStore.hpp"

#include "FaultVfs.hpp"
#include "TempFolder.hpp"
#include "host/core/Log.hpp"
#include "host/platform/DateService.hpp"
#include "host/platform/ScriptedClock.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using host::KeyValueStore;
using host::SqliteKeyValueStore;
using Value = KeyValueStore::Value;

// 2026-12-22 23:59:59 local time, one hour east of UTC.
host::ScriptedClock NightClock() {
    constexpr std::int64_t hour = 3600 * host::DateService::kTicksPerSecond;
    std::int64_t local = host::DateService::ToTicks({2026, 12, 22, 23, 59, 59});
    // The clock takes UTC and the offset to local time: 22:59:59 plus one hour. The moved-aside
    // names below end in 235959, so they use local time.
    return host::ScriptedClock(local - hour, hour);
}

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    SqliteKeyValueStoreTest() { log.Capture(); }
    std::filesystem::path file() const { return folder / "store.db"; }

    test::TempFolder folder;
    // Fixed at one moment, so the names of files moved aside can be written out in the tests.
    host::ScriptedClock clock = NightClock();
    host::Log log;
};

TEST_F(SqliteKeyValueStoreTest, ValuesKeepTypeAndValueAcrossReopen) {
    // Limits of each type and awkward text. The lowest int32 is written as a subtraction because
    // 2147483648 does not fit an int literal. The literal after \xA7 is split because the a that
    // follows would otherwise be read as part of the hex escape.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"flag", Value(true)},
        {"off", Value(false)},
        {"coins", Value(std::int32_t{-2147483647 - 1})},
        {"max32", Value(std::numeric_limits<std::int32_t>::max())},
        {"date", Value(std::numeric_limits<std::int64_t>::min())},
        {"ticks", Value(std::int64_t{639335987990000000})},
        {"tenth", Value(0.1f)},
        {"huge", Value(std::numeric_limits<float>::max())},
        {"tiny", Value(std::numeric_limits<float>::denorm_min())},
        {"text", Value(std::string("Fran\xC3\xA7" "ais, \"quoted\"\n"))},
        {"nul", Value(std::string("a\0b", 3))},
        {"empty", Value(std::string())},
    };
    {
        // Closed at the end of the block, so the reads below come from the file and not from this
        // object.
        SqliteKeyValueStore store(file(), clock, log);
        for (const auto& [key, value] : cases) ASSERT_TRUE(store.Write(key, value)) << key;
    }
    SqliteKeyValueStore store(file(), clock, log);
    for (const auto& [key, value] : cases) {
        std::optional<Value> read = store.Read(key);
        ASSERT_TRUE(read.has_value()) << key;
        // The index is the type held in the variant, so an int32 that came back as int64 fails
        // here although the number is the same.
        EXPECT_EQ(read->index(), value.index()) << key;
        EXPECT_EQ(*read, value) << key;
    }
    EXPECT_EQ(store.Load<std::int32_t>("coins", 0), -2147483647 - 1);
    EXPECT_EQ(store.Load<float>("tenth", 0), 0.1f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteKeyValueStoreTest, LoadingAnotherTypeLogsAndGivesTheDefault) {
    SqliteKeyValueStore store(file(), clock, log);
    store.Save("Money", std::int32_t{500});
    store.Save("SaveDate", std::int64_t{7});

    EXPECT_EQ(store.Load<std::string>("Money", "none"), "none");
    EXPECT_TRUE(log.Contains("key \"Money\" holds int32, not string; using the default"));
    EXPECT_EQ(store.Load<std::int64_t>("Money", -1), -1);  // no silent widening
    EXPECT_EQ(store.Load<std::int32_t>("SaveDate", -1), -1);
    EXPECT_EQ(store.Load<bool>("SaveDate", true), true);
    // One line for each of the four mismatched loads above.
    EXPECT_EQ(log.Lines().size(), 4u);
    // The stored value is untouched by the failed loads.
    EXPECT_EQ(store.Load<std::int32_t>("Money", 0), 500);
}

TEST_F(SqliteKeyValueStoreTest, ExistsDeleteAndDeleteAll) {
    SqliteKeyValueStore store(file(), clock, log);
    EXPECT_FALSE(store.Exists("MusicOn"));
    EXPECT_EQ(store.Load<bool>("MusicOn", true), true);
    store.Save("MusicOn", false);
    // A save replaces the type together with the value.
    store.Save("MusicOn", std::string("replaced with another type"));
    EXPECT_EQ(store.Load<std::string>("MusicOn", ""), "replaced with another type");
    store.Save("EffectsOn", true);

    EXPECT_TRUE(store.Delete("MusicOn"));
    EXPECT_FALSE(store.Exists("MusicOn"));
    EXPECT_TRUE(store.Exists("EffectsOn"));
    // Deleting a key that was never there counts as success and logs nothing.
    EXPECT_TRUE(store.Delete("never saved"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.Exists("EffectsOn"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteKeyValueStoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    // Quotes would break SQL built by joining strings, % and _ are wildcards in LIKE, and ?1 is a
    // parameter marker. The empty key is valid too.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "x' OR '1'='1", "'; DROP TABLE kv; --", "%", "_", "", "LD_r%", "?1",
    };
    SqliteKeyValueStore store(file(), clock, log);
    // A bystander: used as a pattern, LD_r% would match this key, and the deletes below must leave
    // it in place.
    store.Save("LD_r0", std::int32_t{-1});
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store.Save(keys[i], keys[i] + " value")) << keys[i];
    store.Save("sql", "'); DELETE FROM kv; --");

    for (const std::string& key : keys) EXPECT_EQ(store.Load<std::string>(key, "missing"), key + " value") << key;
    EXPECT_EQ(store.Load<std::string>("sql", ""), "'); DELETE FROM kv; --");
    // Finding x would mean that the third key had been cut off at its quote.
    EXPECT_FALSE(store.Exists("x"));
    EXPECT_FALSE(store.Exists("LD_r1"));  // no pattern matching
    store.Delete("%");
    store.Delete("LD_r%");
    EXPECT_EQ(store.Load<std::int32_t>("LD_r0", 0), -1);
    EXPECT_EQ(store.Load<std::string>("_", ""), "_ value");
}

TEST_F(SqliteKeyValueStoreTest, CompletedSaveSurvivesKill) {
    // The pipe lets the child say that its saves have returned, so the parent does not kill it too
    // early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        host::Log childLog;
        // Opened after the fork, because an SQLite connection must not be carried from a parent
        // into its child.
        SqliteKeyValueStore store(file(), clock, childLog);
        bool saved = store.Save("Savedata_0", "{\"M\":500}") && store.Save("SaveDate", std::int64_t{-8584036048864775808});
        char byte = saved ? 1 : 0;
        // _exit ends the child without running destructors or exit handlers on its copy of the
        // test process.
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        for (;;) pause();  // killed here, the store still open
    }
    // With the parent's write end closed, the read below returns 0 if the child dies early; left
    // open, it would block for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so the child has no chance to close its store.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // A 1 means both saves returned true before the kill, so both values must be found again.
    ASSERT_EQ(byte, 1);
    // The killed run never checkpointed: the values are in the write-ahead log.
    EXPECT_GT(std::filesystem::file_size(file().string() + "-wal"), 0u);

    SqliteKeyValueStore store(file(), clock, log);
    EXPECT_EQ(store.Load<std::string>("Savedata_0", ""), "{\"M\":500}");
    EXPECT_EQ(store.Load<std::int64_t>("SaveDate", -1), -8584036048864775808);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteKeyValueStoreTest, CorruptFileIsMovedAsideAndAFreshStoreUsed) {
    // This text has no SQLite header, so the file is not taken for a database.
    const std::string garbage(4096, 'x');
    test::TempFolder::WriteFile(file(), garbage);

    SqliteKeyValueStore store(file(), clock, log);
    const std::filesystem::path aside = folder / "store.db.corrupt-20261222-235959";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(test::TempFolder::ReadFile(aside), garbage);
    EXPECT_TRUE(log.Contains("moved it aside to " + aside.string()));
    EXPECT_EQ(store.problem(), file().string() + " was damaged; it was kept as " + aside.string() +
                                   " and the game starts a fresh record");
    // Here the fresh store is a real file in the old place, not one in memory.
    EXPECT_FALSE(store.memoryOnly());
    EXPECT_TRUE(store.Save("Money", std::int32_t{3}));
    EXPECT_EQ(store.Load<std::int32_t>("Money", 0), 3);
}

// Every way of failing that is not corruption: the file stays exactly as it was, the game
// goes on in memory (with what could still be read of the file), and the player is told.
TEST_F(SqliteKeyValueStoreTest, FailuresThatAreNotCorruptionLeaveTheFileAndRunInMemory) {
    struct Case {
        const char* name;
        test::FaultVfs::Faults faults;
        // Puts a directory at the store's path instead of a healthy file; no faults are injected
        // then.
        bool folderInPlace;
        const char* reason;
        bool valuesStillRead;
    };
    // Only the read-only file can still be read, so only that row gives 500 back. In the others
    // the memory store starts empty, and the load gives the default -1.
    const Case cases[] = {
        {"no permission", {SQLITE_CANTOPEN, EACCES}, false, "permission denied: this user may not read or write it",
         false},
        {"read-only file", {0, 0, true}, false, "the file is read-only", true},
        {"disk error", {0, EIO, false, 0, SQLITE_IOERR_READ}, false, "the disk reported an error (Input/output error)",
         false},
        {"folder in its place", {}, true, "a folder is in its place", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The faults are shared by the whole process, so whatever a previous row set is cleared
        // first.
        test::FaultVfs::Reset();
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        if (c.folderInPlace) {
            std::filesystem::create_directories(file() / "inside");
        } else {
            // Uses the ordinary file layer and closes at the end of the block. Closing the last
            // connection moves the write-ahead log into the main file, so the bytes read next are
            // complete.
            SqliteKeyValueStore healthy(file(), clock, log);
            ASSERT_TRUE(healthy.Save("Money", std::int32_t{500}));
        }
        const std::string before = c.folderInPlace ? "" : test::TempFolder::ReadFile(file());
        log.Clear();

        test::FaultVfs::faults() = c.faults;
        SqliteKeyValueStore store(file(), clock, log, {}, test::FaultVfs::kName);
        EXPECT_TRUE(store.memoryOnly());
        const std::string expected =
            "Progress is not being saved: " + file().string() + " cannot be used (" + c.reason + ")";
        EXPECT_EQ(store.problem(), expected);
        EXPECT_EQ(store.problemCount(), 1);
        EXPECT_TRUE(log.Contains(expected));
        EXPECT_EQ(store.Load<std::int32_t>("Money", -1), c.valuesStillRead ? 500 : -1);
        // Saving in memory returns true as well, so the result alone does not tell a caller that
        // nothing reaches the disk.
        EXPECT_TRUE(store.Save("Money", std::int32_t{900}));
        EXPECT_EQ(store.Load<std::int32_t>("Money", -1), 900);

        // Cleared before the files are examined, so the checks see what is really on disk.
        test::FaultVfs::Reset();
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        if (c.folderInPlace) {
            EXPECT_TRUE(std::filesystem::is_directory(file() / "inside"));
        } else {
            EXPECT_EQ(test::TempFolder::ReadFile(file()), before);
            // A new store without faults finds 500: the 900 saved above lived in memory only.
            SqliteKeyValueStore again(file(), clock, log);
            EXPECT_EQ(again.Load<std::int32_t>("Money", -1), 500);
        }
    }
}

TEST_F(SqliteKeyValueStoreTest, AWriteThatFailsKeepsTheFileAndGoesOnInMemory) {
    struct Case {
        const char* name;
        int writeError;
        int systemError;
        const char* reason;
    };
    for (const Case& c : {Case{"disk full", SQLITE_FULL, ENOSPC, "the disk is full"},
                          Case{"disk error", SQLITE_IOERR_WRITE, EIO, "the disk reported an error"}}) {
        SCOPED_TRACE(c.name);
        test::FaultVfs::Reset();
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        {
            SqliteKeyValueStore store(file(), clock, log, {}, test::FaultVfs::kName);
            ASSERT_TRUE(store.Save("Money", std::int32_t{500}));
            ASSERT_TRUE(store.Save("Coins", std::int32_t{7}));
            EXPECT_EQ(store.problemCount(), 0);

            // The faults begin only after two good saves, so the store fails in the middle of its
            // work and not on opening.
            test::FaultVfs::faults().writeError = c.writeError;
            test::FaultVfs::faults().systemError = c.systemError;
            // The save returns true although the file refused it: the store switches to memory and
            // keeps the new value there.
            EXPECT_TRUE(store.Save("Money", std::int32_t{700}));
            EXPECT_TRUE(store.memoryOnly());
            EXPECT_NE(store.problem().find(file().string() + " cannot be used (" + c.reason), std::string::npos)
                << store.problem();
            EXPECT_EQ(store.Load<std::int32_t>("Money", 0), 700);
            EXPECT_EQ(store.Load<std::int32_t>("Coins", 0), 7);  // what the file held is still there
            // Cleared while the store is still open, so both its closing and the reopening below
            // run without faults.
            test::FaultVfs::Reset();
        }
        SqliteKeyValueStore again(file(), clock, log);
        EXPECT_FALSE(again.memoryOnly());
        // The file holds the last value written before the fault, not the 700 kept in memory.
        EXPECT_EQ(again.Load<std::int32_t>("Money", 0), 500);
        EXPECT_FALSE(std::filesystem::exists(folder / "store.db.corrupt-20261222-235959"));
    }
}

TEST_F(SqliteKeyValueStoreTest, AStoreFoundEmptyIsReportedAndStartsFresh) {
    // SQLite accepts a file of zero bytes as an empty database, so opening it raises no error. The
    // store has to notice the size itself, or the loss would go unreported.
    test::TempFolder::WriteFile(file(), "");
    SqliteKeyValueStore store(file(), clock, log);
    EXPECT_FALSE(store.memoryOnly());
    EXPECT_EQ(store.problem(), file().string() + " was empty (0 bytes): no saved progress could be read from it, so "
                                                 "the game starts a fresh record");
    EXPECT_TRUE(store.Save("Money", std::int32_t{3}));

    // A healthy store reports nothing.
    SqliteKeyValueStore reopened(file(), clock, log);
    EXPECT_EQ(reopened.problemCount(), 0);
    EXPECT_EQ(reopened.Load<std::int32_t>("Money", 0), 3);
}

TEST_F(SqliteKeyValueStoreTest, SecondCorruptionInTheSameSecondKeepsBothOldFiles) {
    test::TempFolder::WriteFile(file(), std::string(4096, 'a'));
    { SqliteKeyValueStore first(file(), clock, log); }
    // Removes the fresh store that the first one left, so a second damaged file can take its
    // place.
    std::filesystem::remove(file());
    test::TempFolder::WriteFile(file(), std::string(4096, 'b'));
    SqliteKeyValueStore second(file(), clock, log);
    EXPECT_EQ(test::TempFolder::ReadFile(folder / "store.db.corrupt-20261222-235959"), std::string(4096, 'a'));
    // The clock has not moved, so the plain name is taken. The second file gets -1 added and does
    // not overwrite the first.
    EXPECT_EQ(test::TempFolder::ReadFile(folder / "store.db.corrupt-20261222-235959-1"), std::string(4096, 'b'));
}

TEST_F(SqliteKeyValueStoreTest, FolderThatCannotHoldAStoreFallsBackToMemory) {
    // A plain file where the folder should be: neither the store nor a fresh one can be made.
    test::TempFolder::WriteFile(folder / "blocked", "not a folder");
    SqliteKeyValueStore store(folder / "blocked" / "store.db", clock, log);
    EXPECT_TRUE(store.memoryOnly());
    EXPECT_TRUE(log.Contains("in memory only"));
    // Saving and loading still work, though nothing outlasts this object.
    EXPECT_TRUE(store.Save("k", true));
    EXPECT_TRUE(store.Load<bool>("k", false));
}

TEST_F(SqliteKeyValueStoreTest, FileHeldByAnotherProgramIsLeftAlone) {
    // Another connection keeps an exclusive lock on a database in rollback-journal mode.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // In this journal mode an exclusive transaction shuts out readers as well as writers, so the
    // store cannot even look at the file.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t (x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    {
        SqliteKeyValueStore store(file(), clock, log);
        EXPECT_TRUE(store.memoryOnly());
        EXPECT_TRUE(log.Contains("in use by another program"));
        EXPECT_TRUE(store.Save("k", true));
    }
    // Ends the transaction and its lock. The new store below then opens the same file normally,
    // which shows that a lock was not taken for corruption.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(std::filesystem::exists(folder / "store.db.corrupt-20261222-235959"));
    SqliteKeyValueStore store(file(), clock, log);
    EXPECT_FALSE(store.memoryOnly());
}

TEST_F(SqliteKeyValueStoreTest, CompletedChangesAreReportedWithTheFile) {
    std::vector<std::filesystem::path> heard;
    SqliteKeyValueStore store(file(), clock, log, [&](const std::filesystem::path& f) { heard.push_back(f); });
    EXPECT_TRUE(heard.empty());  // opening an existing or new store changes nothing worth keeping
    struct Step {
        const char* name;
        std::function<bool()> change;
    };
    // The steps run in order, so the last one clears a store that is already empty, and it is
    // reported all the same.
    const std::vector<Step> steps = {
        {"save", [&] { return store.Save("Money", std::int32_t{5}); }},
        {"delete", [&] { return store.Delete("Money"); }},
        {"delete all", [&] { return store.DeleteAll(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        heard.clear();
        EXPECT_TRUE(step.change());
        // Exactly one report for each change. It names the store file, even if the bytes still sit
        // in the write-ahead log beside it.
        EXPECT_EQ(heard, std::vector<std::filesystem::path>{file()});
    }
}

TEST_F(SqliteKeyValueStoreTest, FileMovedAsideIsReportedBesideTheFreshOne) {
    test::TempFolder::WriteFile(file(), std::string(4096, 'x'));
    std::vector<std::filesystem::path> heard;
    SqliteKeyValueStore store(file(), clock, log, [&](const std::filesystem::path& f) { heard.push_back(f); });
    // First the name the damaged file was moved to, then the fresh file. Both exist, unlike in the
    // preferences store, where the old name is gone by then.
    const std::vector<std::filesystem::path> expected = {folder / "store.db.corrupt-20261222-235959", file()};
    EXPECT_EQ(heard, expected);
}

TEST_F(SqliteKeyValueStoreTest, StoreInMemoryReportsNothing) {
    test::TempFolder::WriteFile(folder / "blocked", "not a folder");
    int heard = 0;
    SqliteKeyValueStore store(folder / "blocked" / "store.db", clock, log, [&](const std::filesystem::path&) { ++heard; });
    ASSERT_TRUE(store.memoryOnly());
    EXPECT_TRUE(store.Save("k", true));
    // The save succeeded, but no file changed, so the listener has nothing to hear.
    EXPECT_EQ(heard, 0);
}

}  // namespace
