/*
 * Plays the game without a window to record a run, plays the recording back, and checks that both
 * runs end alike. The run tests go through RunGame, which gathers the stage counters, the save
 * store as text and the screenshot bytes into one RunResult. A recording has to be made before it
 * can be replayed, because the second run reads the file that the first one wrote. Other tests
 * change the content, the build, or the data folder and expect Start to refuse the replay. The
 * ReplayFile tests need no running game: they write and parse the text format in memory.
 */
#include "app/frontend/Replay.hpp"

#include "app/bot/AutoPlayer.hpp"
#include "app/frontend/FrontEnd.hpp"
#include "host/data/Content.hpp"
#include "levels/WaveController.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every row of the save store, as text, in key order.
std::string DumpStore(const fs::path& dataFolder) {
    sqlite3* db = nullptr;
    std::string rows;
    // Read-only mode fails on a missing database instead of creating one, so a run that left no
    // store gives "unopened" and not an empty dump.
    if (sqlite3_open_v2((dataFolder / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "unopened";
    }
    sqlite3_stmt* st = nullptr;
    // quote() turns each value into SQL literal text, so blobs become printable and a stored NULL
    // arrives as the word NULL, not as a null pointer.
    sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM kv ORDER BY key", -1, &st, nullptr);
    // If the statement cannot be prepared, st stays null, the loop is skipped and the dump is
    // empty; finalizing null does nothing.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c) {
            rows += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            rows += c < 2 ? " " : "\n";
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

struct RunResult {
    bool started = false;
    std::string error;
    std::vector<int> counters;  // the wave controller's stage counters at the end
    std::string store;
    std::string screenshot;
};

enum class Bot { None, Touch, Gamepad };

RunResult RunGame(app::FrontEndOptions options, Bot bot) {
    RunResult result;
    {
        // The front end lives only in this block, so it is destroyed before the store and the
        // screenshot are read below.
        app::FrontEnd frontEnd(options);
        result.started = frontEnd.Start(result.error);
        if (!result.started) return result;
        // The hands are chosen after Start and before Run, so the whole run is played with them;
        // with Bot::None the player is not touched.
        if (bot != Bot::None)
            frontEnd.engine().Get<app::AutoPlayer>().hands =
                bot == Bot::Gamepad ? app::AutoPlayer::Hands::Gamepad : app::AutoPlayer::Hands::Touch;
        frontEnd.Run();
        // This is an EXPECT because GoogleTest's fatal checks can be used only in functions that
        // return void.
        EXPECT_EQ(frontEnd.failure(), "");
        if (const game::WaveController* w = game::WaveController::Instance)
            result.counters = {w->StageScore,      w->StageBreakableScore, w->StageEnemyKills,
                               w->StageComboScore, w->StageHitCounter,     w->StageCoinCounter};
    }
    result.store = DumpStore(options.dataDir);
    result.screenshot = ReadAll(options.screenshotFile);
    return result;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // leftovers under the same id are cleared first.
        folder = fs::temp_directory_path() / ("skyrush-replay-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // An environment variable outlives the test that set it. TearDown runs even after a failed
        // ASSERT, so later tests are not pointed at the removed folder.
        unsetenv("SKYRUSH_CONTENT_DIR");
        fs::remove_all(folder);
    }
    app::FrontEndOptions Options(const std::string& name) const {
        app::FrontEndOptions o;
        o.headless = true;
        o.dataDir = (folder / ("data-" + name)).string();
        o.screenshotFile = (folder / (name + ".png")).string();
        return o;
    }
    fs::path folder;
};

// The touch bot moves a finger; the gamepad bot presses "Pad " buttons (names with a space) and
// moves a stick, and the script takes the gamepad away during the level, which releases the
// buttons and zeroes the stick: each must come back in the replay for the run to match.
TEST_F(ReplayTest, ARecordedBotRunReplaysToTheSameCountersStoreAndScreenshot) {
    // The gamepad run gives the stick about 440 frames of play, 3560 to 4000, before the script
    // takes the pad away, and then 300 more in which a release missing from the replay could show.
    const struct {
        const char* what;
        Bot bot;
        int frames;                 // through the screens and well into the first level
        const char* script;         // --input lines added to the bot's play
        std::vector<const char*> inTheFile;  // what the replay must hold
    } cases[] = {
        {"touch", Bot::Touch, 2400, "", {" down 0 "}},
        // The gamepad bot steers with the stick from about frame 3560 (level 1).
        {"gamepad, taken away", Bot::Gamepad, 4300, "4000 padremove\n", {" key Pad%20A 1\n", " axis Pad%20LeftX ",
                                                                          "\n4000 pause 1\n4000 pause 0\n4000 padremove\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::FrontEndOptions record = Options("recorded");
        record.frames = c.frames;
        record.seed = 11;
        record.recordFile = (folder / "run.replay").string();
        if (*c.script) {
            record.inputFile = (folder / "script.txt").string();
            // The temporary stream closes at the end of this statement, so the script is complete
            // before the game opens it.
            std::ofstream(record.inputFile) << c.script;
        }
        // Both cases use the same folder names, so saves of the first would otherwise carry into
        // the second.
        fs::remove_all(record.dataDir);
        RunResult recorded = RunGame(record, c.bot);
        ASSERT_TRUE(recorded.started) << recorded.error;
        ASSERT_EQ(recorded.counters.size(), 6u) << "the bot reached a level";
        EXPECT_GT(recorded.counters[0], 0) << "the bot scored";
        // Two dumps of "unopened" would compare equal below, so a store that opens is demanded
        // first.
        EXPECT_NE(recorded.store, "unopened");

        const std::string file = ReadAll(record.recordFile);
        EXPECT_EQ(file.rfind("skyrush replay 1\n", 0), 0u) << "a version line first";
        EXPECT_LT(file.size(), 200u * 1024) << "small text";
        for (const char* line : c.inTheFile) EXPECT_NE(file.find(line), std::string::npos) << line;

        app::FrontEndOptions replay = Options("replayed");
        replay.replayFile = record.recordFile;  // seed, size and frames come from the file
        fs::remove_all(replay.dataDir);
        RunResult replayed = RunGame(replay, Bot::None);
        ASSERT_TRUE(replayed.started) << replayed.error;
        EXPECT_EQ(replayed.counters, recorded.counters);
        EXPECT_EQ(replayed.store, recorded.store);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the raw PNG bytes.
        EXPECT_TRUE(replayed.screenshot == recorded.screenshot) << "the final screenshots differ";
    }
}

TEST_F(ReplayTest, AReplayOfOtherContentOrAnotherBuildOrOtherSavesIsRefused) {
    const fs::path shipped = host::Content::DefaultDirectory();
    const fs::path content = folder / "content";
    fs::copy(shipped, content, fs::copy_options::recursive);
    setenv("SKYRUSH_CONTENT_DIR", content.c_str(), 1);
    app::FrontEndOptions record = Options("recorded");
    record.frames = 30;
    record.recordFile = (folder / "run.replay").string();
    ASSERT_TRUE(RunGame(record, Bot::None).started);
    const std::string original = ReadAll(record.recordFile);

    struct Case {
        const char* what;
        std::string expected;  // in the refusal
        void (*change)(const fs::path& content, const fs::path& replay, const fs::path& data);
    };
    const Case cases[] = {
        {"an edited level", "changed levels/01_harbour.json",
         [](const fs::path& c, const fs::path&, const fs::path&) { std::ofstream(c / "levels/01_harbour.json", std::ios::app) << " "; }},
        {"a removed and an added file", "missing locale/game.csv; new scenes/extra.json",
         [](const fs::path& c, const fs::path&, const fs::path&) {
             fs::rename(c / "locale/game.csv", c / "scenes/extra.json");
         }},
        {"another build", "another build",
         [](const fs::path&, const fs::path& r, const fs::path&) {
             std::string text = ReadAll(r);
             // "build " is six characters long, so this overwrites the 16 characters after it and
             // leaves the rest of the replay as recorded.
             text.replace(text.find("build ") + 6, 16, "0000000000000000");
             std::ofstream(r, std::ios::binary) << text;
         }},
        {"saves in the data folder", "holds saves",
         [](const fs::path&, const fs::path&, const fs::path& d) {
             fs::create_directories(d);
             std::ofstream(d / "preferences.json") << "{}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Content and replay file are restored for each case, so that one case's change cannot
        // cause the next one's refusal.
        fs::remove_all(content);
        fs::copy(shipped, content, fs::copy_options::recursive);
        std::ofstream(record.recordFile, std::ios::binary) << original;
        app::FrontEndOptions replay = Options(std::string("replayed-") + std::to_string(&c - cases));
        replay.replayFile = record.recordFile;
        c.change(content, record.recordFile, replay.dataDir);
        RunResult result = RunGame(replay, Bot::None);
        EXPECT_FALSE(result.started);
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST(ReplayFile, WritesAndReadsBackEveryKindOfEventExactly) {
    app::Replay r;
    r.build = "00112233aabbccdd";
    r.seed = 42;
    r.width = 1080;
    r.height = 2340;
    r.clockTicks = 638712345600000000;
    r.clockOffset = -36000000000;
    r.files["levels/a.json"] = "0123456789abcdef";
    // Each pair holds from its frame until the next pair: frames 0 to 4 take 1/60 s and frames
    // from 5 on 0.0333333 s, which is why frames 4 and 7 are asked for below.
    r.frameTimes = {{0, 1.0f / 60}, {5, 0.0333333f}};
    app::Replay::Event down{3, app::Replay::Kind::Pointer, 2, host::PointerPhase::Down, {270.123456f, 0.1f}, "", false};
    app::Replay::Event key{4, app::Replay::Kind::Key, 0, host::PointerPhase::Move, {}, "Escape", true};
    app::Replay::Event pad{4, app::Replay::Kind::Key, 0, host::PointerPhase::Move, {}, "Pad A", false};
    // The key holds a percent sign, a space, a tab and a two-byte UTF-8 letter, which must be
    // written as %25, %20, %09 and %C3%A9 to keep the line splittable at spaces.
    app::Replay::Event odd{4, app::Replay::Kind::Key, 0, host::PointerPhase::Move, {}, "100% \t\xc3\xa9", true};
    app::Replay::Event axis{5, app::Replay::Kind::Axis, 0, host::PointerPhase::Move, {}, "Pad LeftX", false, -0.3f};
    app::Replay::Event removed{5, app::Replay::Kind::GamepadRemoved, 0, host::PointerPhase::Move, {}, "", false};
    app::Replay::Event pause{6, app::Replay::Kind::Pause, 0, host::PointerPhase::Move, {}, "", true};
    r.events = {down, key, pad, odd, axis, removed, pause};
    r.frames = 9;
    app::Replay back;
    std::string error;
    ASSERT_TRUE(app::Replay::Parse(r.Write(), "r", back, error)) << error;
    EXPECT_EQ(back.Write(), r.Write());
    EXPECT_EQ(back.events[0].position, down.position);
    ASSERT_EQ(back.events.size(), r.events.size());
    EXPECT_EQ(back.events[2].key, "Pad A");
    EXPECT_EQ(back.events[3].key, odd.key);
    EXPECT_EQ(back.events[4].kind, app::Replay::Kind::Axis);
    EXPECT_EQ(back.events[4].key, "Pad LeftX");
    EXPECT_EQ(back.events[4].value, -0.3f);
    EXPECT_EQ(back.events[5].kind, app::Replay::Kind::GamepadRemoved);
    const std::string text = r.Write();
    EXPECT_NE(text.find("\n4 key Pad%20A 0\n4 key 100%25%20%09%C3%A9 1\n"), std::string::npos) << text;
    // Hexadecimal floats carry the exact bits: 0x1.333334p-2 is about 1.2 / 4, the float nearest
    // to 0.3, so the value read back can be compared with ==.
    EXPECT_NE(text.find("\n5 axis Pad%20LeftX -0x1.333334p-2\n5 padremove\n"), std::string::npos) << text;
    EXPECT_EQ(back.FrameTimeAt(4), 1.0f / 60);
    EXPECT_EQ(back.FrameTimeAt(7), 0.0333333f);
    EXPECT_EQ(back.clockOffset, r.clockOffset);
}

TEST(ReplayFile, ABadFileNamesItsLine) {
    const std::string head = "skyrush replay 1\nbuild 00\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "r: empty, not a replay file"},
        {"skyrush replay 2\n", "r:1: replay version 2 cannot be played"},
        {"some text\n", "r:1: not a replay file"},
        {head + "3 down 0 1 2\n", "r: cut short"},
        {head + "3 tap 0 1 2\nframes 4\n", "r:3: unknown event 'tap'"},
        {head + "3 down 0 nan 2\nframes 4\n", "r:3: a pointer event takes"},
        {head + "5 key Escape 1\n3 key Escape 0\nframes 6\n", "r:4: '3' is not a setting nor a frame in order"},
        {head + "dt 0 5\nframes 1\n", "r:3: 'dt' takes"},
        {head + "3 key Pad%2 1\nframes 4\n", "r:3: a key event takes"},
        {head + "3 key A%00 1\nframes 4\n", "r:3: a key event takes"},
        {head + "3 key 123456789012345678901234 1\nframes 4\n", "r:3: a key event takes"},
        {head + "3 axis Pad%20LeftX 2\nframes 4\n", "r:3: an axis event takes"},
        {head + "3 padremove 1\nframes 4\n", "r:3: unknown event 'padremove'"},
        {head + "frames 4\n1 key A 1\n", "r:4: nothing may follow"},
    };
    for (const auto& c : cases) {
        app::Replay r;
        std::string error;
        EXPECT_FALSE(app::Replay::Parse(c.text, "r", r, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
