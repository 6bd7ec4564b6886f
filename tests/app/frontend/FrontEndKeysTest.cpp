// The program with keys and a gamepad from input files and the settings file: a keyboard
// run through the tutorial, a gamepad unplugged in a level, and rebound keys.
#include "app/frontend/FrontEnd.hpp"
#include "host/core/Engine.hpp"
#include "host/input/Input.hpp"
#include "host/input/InputBindings.hpp"
#include "levels/WaveController.hpp"
#include "run/UIController.hpp"
#include "screens/PauseUIManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Gives each test a temporary folder for its input files and for the data folders of the programs
// it starts. Settings and input files have to be written before Start, which reads them.
class FrontEndKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("skyrush-frontend-keys-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so an old save or
        // settings file can't change the start.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A headless program on a data folder of its own, replaying the given input file.
    std::unique_ptr<app::FrontEnd> Start(const std::filesystem::path& input, const std::string& data = "data") {
        app::FrontEndOptions options;
        options.headless = true;
        options.inputFile = input.string();
        options.dataDir = (folder / data).string();
        auto frontEnd = std::make_unique<app::FrontEnd>(options);
        std::string error;
        // A failed start is recorded with its message but doesn't end the test, and the program is
        // returned all the same.
        EXPECT_TRUE(frontEnd->Start(error)) << error;
        return frontEnd;
    }
    static void RunFrames(app::FrontEnd& f, int frames) {
        // Steps are counted from where the program stands, so a second call carries on with the
        // input file's later frames.
        for (int i = 0; i < frames; ++i) f.StepHeadlessFrame();
    }
    static bool PausePopUpOpen(app::FrontEnd& f) {
        return f.engine().FindObjectOfType<game::PauseUIManager>(true) != nullptr;
    }

    std::filesystem::path folder;
};

TEST_F(FrontEndKeys, TheScriptedKeyboardRunPlaysTheTutorialToTheVictoryScreen) {
    auto game = Start(std::filesystem::path(SKYRUSH_SOURCE_DIR) / "docs/examples/keyboard-tutorial.txt");
    int pointerFrames = 0;
    for (int i = 0; i < 2750; ++i) {
        game->StepHeadlessFrame();
        // Looks after each frame, because a pointer that came and went would leave no trace at the
        // end of the run.
        if (!game->engine().Get<host::Input>().pointers().empty()) ++pointerFrames;
    }
    game::UIController* ui = game::UIController::Instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->VictoryPopUp, nullptr);
    EXPECT_TRUE(ui->VictoryPopUp->activeInHierarchy());
    EXPECT_GT(game::WaveController::Instance->StageScore, 0) << "the sweeps shot something down";
    EXPECT_EQ(pointerFrames, 0);
}

// Into the tutorial with the keys, the d-pad held to the right, then the gamepad goes.
constexpr const char* kIntoTheTutorial =
    "60 key Down\n62 key Down\n64 key Return\n100 key Return\n"
    "200 paddown Right\n";

TEST_F(FrontEndKeys, AGamepadUnpluggedMidLevelPausesTheGameAsALostFocusDoes) {
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the program opens it. The two files differ only in the padremove line.
    std::ofstream(folder / "unplug.txt") << kIntoTheTutorial << "240 padremove\n";
    std::ofstream(folder / "focus.txt") << kIntoTheTutorial;
    // Runs the same flight twice and expects the same pause from both causes: the gamepad removed
    // by the file, or the pause sent by hand.
    for (const bool unplug : {true, false}) {
        SCOPED_TRACE(unplug ? "unplugged" : "focus lost");
        // Separate data folders keep the first round's save out of the second, so both start as a
        // new player.
        auto game = Start(folder / (unplug ? "unplug.txt" : "focus.txt"), unplug ? "unplug" : "focus");
        // Plays the file's frames 0 to 239. The padremove at 240 is still to come, so the checks
        // below see the game flying.
        RunFrames(*game, 240);
        ASSERT_FALSE(game->quitRequested());
        ASSERT_EQ(game->framesRun(), 240);
        ASSERT_NE(game::UIController::Instance, nullptr);
        ASSERT_FALSE(game::UIController::Instance->Paused()) << "flying the tutorial";
        ASSERT_FALSE(PausePopUpOpen(*game));
        // Sent at the point where the other round's file removes the gamepad; the 30 frames after
        // it give both the same time to open the pop-up.
        if (!unplug) game->engine().SendApplicationPause(true);
        RunFrames(*game, 30);
        EXPECT_TRUE(game::UIController::Instance->Paused());
        EXPECT_TRUE(PausePopUpOpen(*game));
        // The file has no padup, so only the removal can have released the direction held since
        // frame 200.
        if (unplug) EXPECT_FALSE(game->engine().Get<host::Input>().GetKey("Pad Right")) << "its d-pad let go";
    }
}

TEST_F(FrontEndKeys, TheSettingsFileRebindsActionsAndNamesWhatItCannotUse) {
    // Mixes good and bad entries: "q" is taken as Q, BACKSPACE as the key named Back, "Spacebar"
    // is no key, and Dance is no action. One bad entry must not stop the others from being used.
    std::ofstream(folder / "data" / "settings.json")
        << R"({"bindings": {"Pause": ["q", "Pad Back"], "Fire": ["Spacebar"], "Dance": ["D"], "Back": ["BACKSPACE"]}})";
    std::ofstream(folder / "none.txt") << "";
    // The capture has to surround the start, since the settings are read and their complaints
    // printed there.
    testing::internal::CaptureStderr();
    auto game = Start(folder / "none.txt");
    const std::string log = testing::internal::GetCapturedStderr();
    host::InputBindings& bindings = game->engine().Get<host::InputBindings>();
    EXPECT_EQ(bindings.ControlsOf("Pause"), (std::vector<std::string>{"Q", "Pad Back"}));
    // The only key given for Fire was refused, so the action keeps its defaults instead of being
    // left without a control.
    EXPECT_EQ(bindings.ControlsOf("Fire"), (std::vector<std::string>{"Space", "Pad X", "Pad Y"}));  // the defaults
    EXPECT_EQ(game->engine().Get<host::Input>().backKeys(), std::vector<std::string>{"Back"});
    const std::string file = (folder / "data" / "settings.json").string();
    EXPECT_NE(log.find(file + ": bindings.Fire: \"Spacebar\" is not a key"), std::string::npos) << log;
    EXPECT_NE(log.find(file + ": bindings.Dance: no such action"), std::string::npos) << log;
}

}  // namespace
