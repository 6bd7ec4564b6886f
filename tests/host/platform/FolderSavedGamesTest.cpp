/*
 * Checks a saved-games service that keeps each snapshot as a file in a folder and answers through
 * callbacks. An operation only queues its answer; the fixture then runs the main-thread queue and
 * hands the result back, so tests read as if the calls were synchronous. Other tests plant files
 * directly in the folder to see which are listed, loaded or refused. The last one exercises the
 * file format alone, without a folder or queue.
 */
#include "host/platform/FolderSavedGames.hpp"
#include "host/platform/MainThreadQueue.hpp"
#include "host/platform/TempFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using host::FolderSavedGames;
using host::SavedGames;

class FolderSavedGamesTest : public ::testing::Test {
protected:
    FolderSavedGamesTest() : games(folder.path(), queue) {}

    // Runs one operation and delivers its answer, as the frame would.
    template <class Call>
    SavedGames::Result Answer(Call call) {
        // The callback writes to this local by reference, so the answer has to arrive before the
        // return. An answer given inside the call fails the check before RunPending; no answer at
        // all becomes a failure result, so the caller still has something to inspect.
        std::optional<SavedGames::Result> got;
        call([&](const SavedGames::Result& r) { got = r; });
        EXPECT_FALSE(got) << "answered inside the call";
        queue.RunPending();
        EXPECT_TRUE(got) << "no answer";
        return got.value_or(SavedGames::Failure(-1, "no answer"));
    }
    SavedGames::Result Fetch() { return Answer([&](auto done) { games.Fetch(done); }); }
    SavedGames::Result Load(const std::string& name) {
        return Answer([&](auto done) { games.Load({name, name}, done); });
    }
    SavedGames::Result Save(const std::string& name, const std::string& bytes) {
        return Answer([&](auto done) { games.Save(name, bytes, done); });
    }
    SavedGames::Result Delete(const std::string& name) {
        return Answer([&](auto done) { games.Delete({name, name}, done); });
    }

    // Order matters: members are built from top to bottom, and games takes the folder's path and
    // the queue.
    test::TempFolder folder;
    host::MainThreadQueue queue;
    FolderSavedGames games;
};

TEST_F(FolderSavedGamesTest, SavedBytesAreListedLoadedReplacedAndDeleted) {
    EXPECT_TRUE(Fetch().succeeded);
    EXPECT_TRUE(Fetch().snapshots.empty());

    // The explicit length 19 keeps what follows the nul: ten characters of JSON, a newline, the
    // nul, six letters and 0xff.
    const std::string bytes = std::string("{\"Time\":1}\n\0binary\xff", 19);
    SavedGames::Result saved = Save("SavesData", bytes);
    ASSERT_TRUE(saved.succeeded) << saved.message;
    EXPECT_FALSE(saved.requestId.empty());

    SavedGames::Result list = Fetch();
    ASSERT_EQ(list.snapshots.size(), 1u);
    EXPECT_EQ(list.snapshots[0].name, "SavesData");
    SavedGames::Result loaded = Load("SavesData");
    ASSERT_TRUE(loaded.succeeded) << loaded.message;
    EXPECT_EQ(loaded.bytes, bytes);

    ASSERT_TRUE(Save("SavesData", "second").succeeded);
    EXPECT_EQ(Load("SavesData").bytes, "second");
    // Saving under a name already in use replaces the snapshot, so the list does not grow.
    EXPECT_EQ(Fetch().snapshots.size(), 1u);

    EXPECT_TRUE(Delete("SavesData").succeeded);
    EXPECT_TRUE(Fetch().snapshots.empty());
    // Deleting an absent snapshot is an error here, unlike in the key-value store, where deleting
    // an unknown key succeeds.
    SavedGames::Result again = Delete("SavesData");
    EXPECT_FALSE(again.succeeded);
    EXPECT_EQ(again.code, SavedGames::kNotFound);
}

TEST_F(FolderSavedGamesTest, TheListSkipsWritesInProgressAndOtherFiles) {
    ASSERT_TRUE(Save("SavesData", "x").succeeded);
    // Three near misses: .snapshot in the name but not at its end, another extension, and the
    // right ending on a directory.
    test::TempFolder::WriteFile(folder / "SavesData.snapshot.tmp-ab12CD", "half");
    test::TempFolder::WriteFile(folder / "notes.txt", "hello");
    std::filesystem::create_directory(folder / "Folder.snapshot");
    SavedGames::Result list = Fetch();
    ASSERT_EQ(list.snapshots.size(), 1u);
    EXPECT_EQ(list.snapshots[0].name, "SavesData");
}

// Every way a snapshot file can be unusable gives an error naming the file, never the bytes.
TEST_F(FolderSavedGamesTest, ADamagedOrForeignFileIsAnErrorNotData) {
    struct Case {
        const char* name;
        std::string text;
        int code;
    };
    const std::string whole = FolderSavedGames::Encode("SavesData", "{\"Time\":5}");
    // The handwritten rows show the layout: a format line, a name line, a length line, a blank
    // line, then the bytes. Cutting three from the end leaves seven of the ten body bytes, so the
    // length no longer matches.
    const Case cases[] = {
        {"cut short by a copy in progress", whole.substr(0, whole.size() - 3), SavedGames::kDamaged},
        {"longer than its header says", whole + "tail", SavedGames::kDamaged},
        {"another program's file", "{\"Time\":5}", SavedGames::kDamaged},
        {"another snapshot's header", FolderSavedGames::Encode("Other", "{}"), SavedGames::kDamaged},
        {"no length", "skyrush saved game 1\nname SavesData\nlength x\n\n{}", SavedGames::kDamaged},
        {"header cut before the blank line", "skyrush saved game 1\nname SavesData\nlength 2\n", SavedGames::kDamaged},
        {"empty file", "", SavedGames::kDamaged},
    };
    for (const Case& c : cases) {
        // Written straight to the path Load reads, replacing the previous row's file.
        test::TempFolder::WriteFile(folder / "SavesData.snapshot", c.text);
        SavedGames::Result r = Load("SavesData");
        EXPECT_FALSE(r.succeeded) << c.name;
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_TRUE(r.bytes.empty()) << c.name;
        EXPECT_NE(r.message.find("SavesData.snapshot"), std::string::npos) << c.name << ": " << r.message;
    }
}

TEST_F(FolderSavedGamesTest, AFileTooLargeOrUnreadableIsRefused) {
    test::TempFolder::WriteFile(folder / "SavesData.snapshot", "x");
    // Grows the one-byte file to one byte over the limit, without the test having to build that
    // much text.
    std::filesystem::resize_file(folder / "SavesData.snapshot", FolderSavedGames::kMaxFileBytes + 1);
    EXPECT_EQ(Load("SavesData").code, SavedGames::kDamaged);

    // The oversized file has to go first, since a directory cannot be created where a file exists.
    std::filesystem::remove(folder / "SavesData.snapshot");
    std::filesystem::create_directory(folder / "SavesData.snapshot");  // a folder where the file should be
    SavedGames::Result r = Load("SavesData");
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.code, SavedGames::kUnreadable);
    EXPECT_FALSE(Save("SavesData", "x").succeeded);  // and cannot be replaced either
}

TEST_F(FolderSavedGamesTest, AMissingFolderFailsEveryOperationAndIsNotCreated) {
    host::MainThreadQueue q;
    FolderSavedGames gone(folder / "unmounted", q);
    // An optional tells a callback that never ran from one that reported a failure.
    std::optional<SavedGames::Result> fetch, load, save, remove;
    gone.Fetch([&](const SavedGames::Result& r) { fetch = r; });
    gone.Load({"SavesData", ""}, [&](const SavedGames::Result& r) { load = r; });
    gone.Save("SavesData", "x", [&](const SavedGames::Result& r) { save = r; });
    gone.Delete({"SavesData", ""}, [&](const SavedGames::Result& r) { remove = r; });
    // All four answers wait in this test's own queue, and one run delivers them.
    q.RunPending();
    for (const auto* r : {&fetch, &load, &save, &remove}) {
        ASSERT_TRUE(r->has_value());
        EXPECT_FALSE((*r)->succeeded);
        EXPECT_EQ((*r)->code, SavedGames::kFolderMissing);
        EXPECT_NE((*r)->message.find("unmounted"), std::string::npos) << (*r)->message;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "unmounted"));
}

TEST_F(FolderSavedGamesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Not only path separators and leading dots are refused. A line break, for one, would split
    // the name line of the file's header.
    for (const char* name : {"", "../SavesData", "a/b", ".hidden", "Saves Data", "x\n"}) {
        EXPECT_EQ(Save(name, "x").code, SavedGames::kBadName) << name;
        EXPECT_EQ(Load(name).code, SavedGames::kBadName) << name;
        EXPECT_EQ(Delete(name).code, SavedGames::kBadName) << name;
    }
    EXPECT_TRUE(Fetch().snapshots.empty());
    // Looks at the folder itself, because Fetch skips temporary and foreign files and would not
    // show one left by a refused Save.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(FolderSavedGamesFormat, EncodeAndDecodeRoundTrip) {
    // The third text contains a blank line, the same mark that ends the header, so Decode must
    // stop at the first one. The empty text gives a file that is all header.
    for (std::string bytes : {std::string(), std::string("{}"), std::string("line\nline\n\n"), std::string(3000, 'z')}) {
        std::string error;
        std::optional<std::string> back = FolderSavedGames::Decode(FolderSavedGames::Encode("SavesData", bytes), "SavesData", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, bytes);
    }
}

}  // namespace
