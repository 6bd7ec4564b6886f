/*
 * Tests named actions that are driven by several keys and gamepad controls. Events pushed into
 * Input take effect at the next world.Step(), after which the bindings answer how far an action is
 * pushed, whether it is held, and whether it was pressed or released in that frame. The later
 * tests replace the default controls from JSON settings and check the problems reported for
 * entries that cannot be used. SetUp gives every test the same two actions.
 */
#include "host/input/InputBindings.hpp"

#include "host/input/Input.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using host::InputBindings;

class Bindings : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing minus selects the negative half of the axis, so only pushing the stick to
        // the left counts.
        bindings.Set("Left", {"Left", "A", "Pad LeftX-"});
        bindings.Set("Fire", {"Space"});
    }
    host::Input& input() { return world.engine.Get<host::Input>(); }

    test::TestWorld world;
    // Has to be declared after world, because its initialiser takes the bindings from world's
    // engine.
    InputBindings& bindings = world.engine.Get<InputBindings>();
};

TEST_F(Bindings, AnActionIsPushedAsFarAsTheMostPushedOfItsControls) {
    struct Case {
        float stick;  // Pad LeftX
        bool key;     // A held
        float value;
        bool held;
    };
    // The expected values fit a dead zone of 0.25 with the rest stretched to 0..1: for -0.625 that
    // is (0.625 - 0.25) / 0.75 = 0.5, and for -0.5 it is 0.25 / 0.75 = 1/3. The first counts as
    // held and the second does not, so the limit lies between them. In the last row the stick
    // alone would give 0.2; the key's 1 is taken instead, not added.
    const Case cases[] = {
        {0, false, 0, false},
        {-0.25f, false, 0, false},  // inside the dead zone
        {0.9f, false, 0, false},    // the other way
        {-0.625f, false, 0.5f, true},
        {-0.5f, false, 1.0f / 3.0f, false},
        {-1, false, 1, true},
        {-0.4f, true, 1, true},  // the key wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick << " key " << c.key);
        // All rows run in one world, so both controls are pushed each time to overwrite what the
        // row before left behind.
        input().PushAxis("Pad LeftX", c.stick);
        input().PushKey("A", c.key);
        world.Step();
        EXPECT_NEAR(bindings.Value("Left"), c.value, 1e-5f);
        EXPECT_EQ(bindings.Held("Left"), c.held);
    }
    EXPECT_EQ(bindings.Value("NoSuchAction"), 0);
    EXPECT_FALSE(bindings.Held("NoSuchAction"));
}

TEST_F(Bindings, PressedAndReleasedLastOneFrameEachAndASecondControlDoesNotPressAgain) {
    input().PushKey("Left", true);
    world.Step();
    // Pressed belongs to the action and not to a key: it is true in the frame in which the action
    // goes from no held control to one.
    EXPECT_TRUE(bindings.Pressed("Left"));
    input().PushKey("A", true);  // another control of the same held action
    world.Step();
    EXPECT_FALSE(bindings.Pressed("Left"));
    EXPECT_TRUE(bindings.Held("Left"));
    input().PushKey("Left", false);
    world.Step();
    EXPECT_FALSE(bindings.Released("Left"));  // A still holds it
    input().PushKey("A", false);
    world.Step();
    EXPECT_TRUE(bindings.Released("Left"));
    EXPECT_FALSE(bindings.Held("Left"));
    world.Step();
    EXPECT_FALSE(bindings.Released("Left"));
}

// In the same frame as Input reports the key's down and up, so a key bound to two actions
// is seen going up by both at once.
TEST_F(Bindings, AKeyTappedWithinOneFrameIsPressedAndReleasedThatFrame) {
    input().PushKey("Space", true);
    input().PushKey("Space", false);
    world.Step();
    EXPECT_TRUE(bindings.Pressed("Fire"));
    EXPECT_TRUE(bindings.Released("Fire"));
    EXPECT_TRUE(input().GetKeyUp("Space"));
    // The value is still 1 although the key is already up again, so code that reads only the value
    // does not miss the tap. Held gives the state at the end of the frame and is false.
    EXPECT_EQ(bindings.Value("Fire"), 1);
    EXPECT_FALSE(bindings.Held("Fire"));
    world.Step();
    EXPECT_FALSE(bindings.Pressed("Fire"));
    EXPECT_FALSE(bindings.Released("Fire"));
    EXPECT_EQ(bindings.Value("Fire"), 0);
    // A tap of a second control while the action is held neither presses nor releases it.
    input().PushKey("A", true);
    world.Step();
    input().PushKey("Left", true);
    input().PushKey("Left", false);
    world.Step();
    EXPECT_FALSE(bindings.Pressed("Left"));
    EXPECT_FALSE(bindings.Released("Left"));
    EXPECT_TRUE(bindings.Held("Left"));
}

TEST_F(Bindings, TheSettingsReplaceTheControlsOfTheActionsTheyName) {
    std::vector<std::string> problems;
    // The "music" entry is not about bindings and must pass without a problem.
    host::Json::Value doc = host::Json::Value::parse(R"({"music": true, "bindings": {"Fire": ["Return", "Pad X"]}})");
    // With an empty check the control names are taken as they are written.
    bindings.ApplySettings(doc, "settings.json", {}, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(bindings.ControlsOf("Fire"), (std::vector<std::string>{"Return", "Pad X"}));
    EXPECT_EQ(bindings.ControlsOf("Left"), (std::vector<std::string>{"Left", "A", "Pad LeftX-"}));
    input().PushKey("Pad X", true);
    world.Step();
    EXPECT_TRUE(bindings.Pressed("Fire"));
}

TEST_F(Bindings, EntriesThatCannotBeUsedAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each row must give one problem and leave "Fire" on Space. An action is refused as a whole:
    // in ["Return", 7] the usable first entry is dropped as well. Entries are counted from 0, so
    // the 7 is entry 1. The list of actions in the "Jump" message follows the order in which SetUp
    // set them, not the alphabet.
    const Case cases[] = {
        {R"([1, 2])", "settings.json: the settings are not a JSON object"},
        {R"({"bindings": ["Space"]})", "settings.json: bindings: not an object of actions"},
        {R"({"bindings": {"Jump": ["Space"]}})", "settings.json: bindings.Jump: no such action (the actions are Left, Fire)"},
        {R"({"bindings": {"Fire": "Return"}})", "settings.json: bindings.Fire: not an array of control names"},
        {R"({"bindings": {"Fire": ["Return", 7]}})", "settings.json: bindings.Fire: entry 1 is not a string"},
        {R"({"bindings": {"Fire": ["Retrun"]}})",
         "settings.json: bindings.Fire: \"Retrun\" is not a key or gamepad control this game knows"},
    };
    // The check knows a few names and spells them its own way.
    auto check = [](std::string& name) {
        // The name comes in by reference, so the check can correct its spelling as well as accept
        // or refuse it. The corrected name is what the last part of this test finds stored.
        if (name == "return") name = "Return";
        return name == "Return" || name == "Space";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        bindings.ApplySettings(host::Json::Value::parse(c.json), "settings.json", check, problems);
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix; the message may go on after it.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        EXPECT_EQ(bindings.ControlsOf("Fire"), std::vector<std::string>{"Space"});
    }
    std::vector<std::string> problems;
    bindings.ApplySettings(host::Json::Value::parse(R"({"bindings": {"Fire": ["return"]}})"), "s", check, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(bindings.ControlsOf("Fire"), std::vector<std::string>{"Return"});
}

TEST_F(Bindings, ASettingsFileThatIsMissingIsNoProblemAndOneThatIsBrokenIsNamed) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skyrush-bindings-test";
    // A failed ASSERT leaves the test before the removal at its end, so files of an earlier run
    // may still be here.
    std::filesystem::remove_all(dir);
    // Creates a directory with the name of a settings file, and the test directory above it on the
    // way.
    std::filesystem::create_directories(dir / "folder.json");
    std::vector<std::string> problems;
    bindings.LoadSettingsFile(dir / "missing.json", {}, problems);
    EXPECT_TRUE(problems.empty());

    bindings.LoadSettingsFile(dir / "folder.json", {}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("folder.json: is a folder, not a file"), std::string::npos) << problems[0];

    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before it is loaded.
    std::ofstream(dir / "broken.json") << R"({"bindings": {"Fire": [)";
    problems.clear();
    bindings.LoadSettingsFile(dir / "broken.json", {}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("broken.json: not valid JSON"), std::string::npos) << problems[0];

    std::ofstream(dir / "good.json") << R"({"bindings": {"Fire": ["F"]}})";
    problems.clear();
    bindings.LoadSettingsFile(dir / "good.json", {}, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(bindings.ControlsOf("Fire"), std::vector<std::string>{"F"});
    std::filesystem::remove_all(dir);
}

}  // namespace
