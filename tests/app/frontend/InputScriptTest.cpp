/*
 * Tests the input files in two stages: text is parsed into events, then the events are played
 * frame by frame into a recorder that stands in for the program. Replay sets the recorder's frame
 * before each call, so the recorded list shows when an event arrived as well as what it was. The
 * error cases check the message and that a refused text leaves no events behind.
 */
#include "app/frontend/InputScript.hpp"

#include "host/platform/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorded {
    int frame;
    std::string what;  // "down 0 270 480" or "key Escape down"
    // Compares both fields, which is what lets whole lists of recordings be checked with one
    // EXPECT_EQ.
    bool operator==(const Recorded&) const = default;
};

class Recorder : public app::InputTarget {
public:
    // Set from outside by Replay, because the target's calls carry no frame number.
    int frame = 0;
    std::vector<Recorded> seen;
    void Pointer(int id, app::PointerAction action, glm::vec2 p) override {
        const char* name = action == app::PointerAction::Down ? "down" : action == app::PointerAction::Move ? "move" : "up";
        // Positions are cut to whole numbers, so a fraction lost or gained in the flip wouldn't
        // show here.
        seen.push_back({frame, std::string(name) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + " " +
                                   std::to_string(int(p.y))});
    }
    void Key(std::string_view name, bool down) override {
        seen.push_back({frame, "key " + std::string(name) + (down ? " down" : " up")});
    }
};

std::vector<Recorded> Replay(app::InputScript& script, int frames, float height) {
    Recorder r;
    // The recorder's own frame is the loop counter, so the stamp can't drift from the frame being
    // played. Frames without events are played too, since a "key" line is released one frame after
    // its press.
    for (r.frame = 0; r.frame < frames; ++r.frame) script.Play(r.frame, height, r);
    return r.seen;
}

TEST(InputScriptTest, ReplaysPointerAndKeyEventsByFrameWithTheVerticalFlip) {
    const char* text =
        "# a drag across a 540x960 screen, then the back key\n"
        "12 down 0 270 480\n"
        "\n"
        "15 move 0 300 400   # up the screen\n"
        "15 down 1 10 950\n"
        "20 up 0 300 0\n"
        "30 key Escape\n"
        "  31\tkeydown Space\n";
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::InputScript::Parse(text, "drag.txt", script, error)) << error;
    // The last line, with its leading spaces and a tab, must be read like the others for this to
    // be 31.
    EXPECT_EQ(script.lastFrame(), 31);
    EXPECT_EQ(script.events()[1].line, 4);

    // With a height of 960, y 400 becomes 560, 950 becomes 10 and 0 becomes 960. Escape, pressed
    // at 30, is released at 31 before Space goes down in that frame. Space came from "keydown", so
    // no release follows in the frames up to 39.
    std::vector<Recorded> expected = {
        {12, "down 0 270 480"}, {15, "move 0 300 560"},     {15, "down 1 10 10"},
        {20, "up 0 300 960"},   {30, "key Escape down"}, {31, "key Escape up"},
        {31, "key Space down"},
    };
    EXPECT_EQ(Replay(script, 40, 960), expected);
}

TEST(InputScriptTest, EventsWrittenOutOfOrderPlayInFrameOrder) {
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::InputScript::Parse("5 up 0 1 1\n2 down 0 1 1\n5 key Back\n", "x", script, error));
    // The event for frame 2 moves ahead, while the two for frame 5 keep the order in which they
    // were written. With a height of 100, y 1 becomes 99.
    std::vector<Recorded> expected = {{2, "down 0 1 99"}, {5, "up 0 1 99"}, {5, "key Back down"}, {6, "key Back up"}};
    EXPECT_EQ(Replay(script, 10, 100), expected);
}

TEST(InputScriptTest, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each case has one fault, with good, blank or comment lines before some of them to test the
    // line number. 1e39 is a proper number but too large for a float, and "1O" ends in a letter.
    // The limits are tried just outside: frame 10000001, pointer 10 and a key name of 24 letters.
    const Case cases[] = {
        {"1 down 0 1 1\n2 dwn 0 1 1\n", "in.txt:2: unknown action 'dwn'"},
        {"\n\nx down 0 1 1\n", "in.txt:3: the frame 'x' is not a whole number"},
        {"-4 down 0 1 1\n", "in.txt:1: the frame '-4'"},
        {"7\n", "in.txt:1: an action is missing"},
        {"# ok\n3 move 0 10\n", "in.txt:2: 'move' takes a pointer id and x y"},
        {"3 up 0 10 20 30\n", "in.txt:1: 'up' takes a pointer id"},
        {"3 down -1 10 20\n", "in.txt:1: the pointer id '-1'"},
        {"3 down 0 1O 20\n", "in.txt:1: x '1O' is not a finite number"},
        {"3 down 0 10 y\n", "in.txt:1: y 'y' is not a finite number"},
        {"3 down 0 nan 20\n", "in.txt:1: x 'nan' is not a finite number"},
        {"3 move 0 10 -inf\n", "in.txt:1: y '-inf' is not a finite number"},
        {"3 down 0 1e39 20\n", "in.txt:1: x '1e39' is not a finite number"},
        {"2147483647 key Escape\n", "in.txt:1: the frame '2147483647' is not a whole number from 0 to 10000000"},
        {"10000001 down 0 1 1\n", "in.txt:1: the frame '10000001'"},
        {"99999999999 down 0 1 1\n", "in.txt:1: the frame '99999999999'"},
        {"3 down 10 1 1\n", "in.txt:1: the pointer id '10' is not a whole number from 0 to 9"},
        {"3 down 4000 1 1\n", "in.txt:1: the pointer id '4000'"},
        // Bytes from a binary file come back escaped, never raw.
        {"3 d\x01\x1b[2J 0 1 1\n", "in.txt:1: unknown action 'd\\x01\\x1B[2J'"},
        {"3 key Esc\x7f\xff\n", "in.txt:1: the key name 'Esc\\x7F\\xFF' is not a word"},
        {"3 key ABCDEFGHIJKLMNOPQRSTUVWX\n", "in.txt:1: the key name 'ABCDEFGHIJKLMNOPQRSTUVWX' is not a word of at "
                                          "most 23"},
        {"1 key\n", "in.txt:1: 'key' takes one key name"},
        {"1 keyup Escape Back\n", "in.txt:1: 'keyup' takes one key name"},
    };
    for (const Case& c : cases) {
        app::InputScript script;
        std::string error;
        EXPECT_FALSE(app::InputScript::Parse(c.text, "in.txt", script, error)) << c.text;
        // Only the start of the message has to match, so a case may leave out the rest, such as
        // the allowed range.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(InputScriptTest, AMissingFileIsAnErrorNamingIt) {
    app::InputScript script;
    std::string error;
    EXPECT_FALSE(app::InputScript::Load("/nonexistent/moves.txt", script, error));
    EXPECT_NE(error.find("/nonexistent/moves.txt"), std::string::npos);
}

TEST(InputScriptTest, AFolderOrAnOversizedFileIsAnErrorNamingIt) {
    test::TempFolder folder;
    // A folder with the name of an input file, so the name alone can't give it away.
    std::filesystem::create_directories(folder / "moves.txt");
    // One byte over the limit. Blank lines are allowed in an input file, so the size is the only
    // thing wrong with it.
    std::string huge(app::InputScript::kSizeLimit + 1, '\n');
    test::TempFolder::WriteFile(folder / "huge.txt", huge);
    struct Case {
        std::filesystem::path file;
        const char* error;
    };
    for (const Case& c : {Case{folder / "moves.txt", "is a folder, not a file"},
                          Case{folder / "huge.txt", "more than the 16777216 bytes allowed"}}) {
        app::InputScript script;
        std::string error;
        EXPECT_FALSE(app::InputScript::Load(c.file.string(), script, error));
        // The message has to open with the file's path; the reason may stand anywhere after that.
        EXPECT_EQ(error.rfind("input file " + c.file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
