/*
 * Runs the whole program without a window and checks what goes in and comes out: input files,
 * pictures, error messages, saves and the application's life events. Probes added to the last
 * loaded scene record what game code sees, so they can only be created after Start has succeeded.
 * Each test works on a data folder under one temporary folder, which is removed afterwards,
 * because a running program keeps its data folder to itself.
 */
#include "app/frontend/FrontEnd.hpp"
#include "host/core/Behaviour.hpp"
#include "host/core/Engine.hpp"
#include "host/input/Input.hpp"
#include "host/platform/Platform.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Writes down what the input module shows each frame for pointer 0 and the back key.
class InputProbe : public host::Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        auto& input = engine().Get<host::Input>();
        long frame = static_cast<long>(time().frameCount());
        // Records a frame only when the pointer went down, went up or moved while held. A finger
        // resting still adds nothing, so frames 4 and 5 of the drag file leave no entry.
        if (input.GetPointerDown(0) || input.GetPointerUp(0) ||
            (input.GetPointerHeld(0) && input.FindPointer(0)->delta != glm::vec2(0))) {
            const host::PointerState& p = *input.FindPointer(0);
            // Down is tested first, so a press and release within one frame would be written as a
            // single "down".
            const char* what = p.pressed ? "down" : p.released ? "up" : "drag";
            seen.push_back(std::to_string(frame) + " " + what + " " + std::to_string(int(p.position.x)) + " " +
                           std::to_string(int(p.position.y)));
        }
        if (input.GetBackKeyDown()) seen.push_back(std::to_string(frame) + " back");
    }
};

// Writes down the application's pause, resume and quit as the game hears them, and saves on
// a pause as the game does.
class LifeProbe : public host::Behaviour {
public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override {
        heard.push_back(paused ? "pause" : "resume");
        // Gives the pause something to write, so a test can see whether a save made this late
        // still reaches the disk.
        if (paused) engine().Get<host::Platform>().store().Save("ProbePaused", true);
    }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes running side by side; tests within one process
        // share the path and rely on TearDown to empty it.
        folder = std::filesystem::temp_directory_path() / ("skyrush-frontend-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(FrontEndTest, AHeadlessRunReplaysTheInputFileAndWritesTheLastFrame) {
    std::ofstream(folder / "drag.txt") << "# drag up the screen, then back\n"
                                          "3 down 0 270 900\n"
                                          "5 move 0 270 700\n"
                                          "8 up 0 270 700\n"
                                          "10 key Escape\n";
    app::FrontEndOptions options;
    options.headless = true;
    // Two frames more than the last event needs: the file's frame 10 is the eleventh to run.
    options.frames = 12;
    options.inputFile = (folder / "drag.txt").string();
    options.screenshotFile = (folder / "shot.png").string();
    options.dataDir = (folder / "data").string();
    app::FrontEnd frontEnd(options);
    std::string error;
    ASSERT_TRUE(frontEnd.Start(error)) << error;
    // Start has loaded the scenes by now, and the probe has to be in one before Run for its Update
    // to see the first event.
    host::Scene& scene = *frontEnd.engine().scenes().back();
    auto& probe = scene.CreateObject("Probe").AddComponent<InputProbe>();
    frontEnd.Run();

    EXPECT_EQ(frontEnd.framesRun(), 12);
    // Frame counts start at 1; the file's frame numbers start at 0. A 960-pixel screen turns
    // y 900 from the top into 60 from the bottom.
    std::vector<std::string> expected = {"4 down 270 60", "6 drag 270 260", "9 up 270 260", "11 back"};
    EXPECT_EQ(probe.seen, expected);
    // 12 frames at 60 a second make 0.200 simulated seconds, whatever time the run really took.
    EXPECT_NE(frontEnd.Summary().find("frames 12, simulated 0.200 s"), std::string::npos) << frontEnd.Summary();

    SDL_Surface* shot = IMG_Load((folder / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // Converted to four bytes a pixel, whatever format the file was loaded in, because the loop
    // below reads each pixel as one 32-bit value.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    std::set<Uint32> colours;
    // A sample of every seventh row and column is enough: 138 rows of 78 pixels for a picture of
    // 540 by 960.
    for (int y = 0; y < rgb->h; y += 7)
        for (int x = 0; x < rgb->w; x += 7)
            colours.insert(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4));
    SDL_FreeSurface(rgb);
    EXPECT_GT(colours.size(), 20u);  // not blank: sky, shapes and text
}

TEST_F(FrontEndTest, ABadInputFileStopsTheStartWithItsLine) {
    std::ofstream(folder / "bad.txt") << "1 down 0 10 10\n2 tap 0 10 10\n";
    app::FrontEndOptions options;
    options.headless = true;
    options.inputFile = (folder / "bad.txt").string();
    options.dataDir = (folder / "data").string();
    app::FrontEnd frontEnd(options);
    std::string error;
    EXPECT_FALSE(frontEnd.Start(error));
    EXPECT_NE(error.find("bad.txt:2: unknown action 'tap'"), std::string::npos) << error;
}

TEST_F(FrontEndTest, ASecondGameOnTheSameDataFolderDoesNotStart) {
    app::FrontEndOptions options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = (folder / "data").string();
    // Has to stay alive until the second start has been tried, as it is the one holding the data
    // folder. It doesn't need to run a frame for that.
    app::FrontEnd first(options);
    std::string error;
    ASSERT_TRUE(first.Start(error)) << error;

    app::FrontEnd second(options);
    // The second program gets the same options, so the folder is the only thing that can stand in
    // its way.
    EXPECT_FALSE(second.Start(error));
    EXPECT_NE(error.find("another copy of the game is already running on the data folder " + options.dataDir),
              std::string::npos)
        << error;
}

TEST_F(FrontEndTest, ThePageHiddenShownAndClosedReachTheGameOnceEach) {
    app::FrontEndOptions options;
    options.headless = true;
    options.dataDir = (folder / "data").string();
    // Declared before the front end, so it is destroyed after it: the callback holds a reference
    // to this list and may be called as long as the front end lives.
    std::vector<std::filesystem::path> saved;
    options.afterDurableWrite = [&](const std::filesystem::path& file) { saved.push_back(file); };
    app::FrontEnd frontEnd(options);
    std::string error;
    ASSERT_TRUE(frontEnd.Start(error)) << error;
    host::Scene& scene = *frontEnd.engine().scenes().back();
    auto& probe = scene.CreateObject("Probe").AddComponent<LifeProbe>();
    frontEnd.RunOneFrame();
    frontEnd.RunOneFrame();
    EXPECT_EQ(frontEnd.framesRun(), 2);

    // Drops the writes made by the start and the first two frames, which would otherwise satisfy
    // the check for store.db below.
    saved.clear();
    frontEnd.PauseNow(true);
    frontEnd.PauseNow(true);  // hidden twice: one pause
    frontEnd.PauseNow(false);
    // The quit comes after the resume, and calling it twice must still give one "quit" in the
    // probe's list.
    frontEnd.QuitNow();
    frontEnd.QuitNow();
    const std::vector<std::string> expected = {"pause", "resume", "quit"};
    EXPECT_EQ(probe.heard, expected);
    // A save made in the pause reaches the front end's listener for durable writes.
    EXPECT_NE(std::find(saved.begin(), saved.end(), folder / "data" / "store.db"), saved.end());
}

}  // namespace

// Headless, only a frame whose picture is asked for is drawn: without a screenshot the
// surface is never touched; with one, the last frame is in it.
TEST_F(FrontEndTest, HeadlessFramesAreDrawnOnlyWhenTheirPictureIsAskedFor) {
    // The two rounds differ only in the screenshot option, so that option alone decides whether
    // the surface is painted.
    for (bool screenshot : {false, true}) {
        app::FrontEndOptions options;
        options.headless = true;
        options.frames = 5;
        // The flag turns into 0 or 1, which gives the folders data0 and data1 and a fresh save for
        // each round.
        options.dataDir = (folder / ("data" + std::to_string(screenshot))).string();
        if (screenshot) options.screenshotFile = (folder / "last.png").string();
        app::FrontEnd frontEnd(options);
        std::string error;
        ASSERT_TRUE(frontEnd.Start(error)) << error;
        frontEnd.Run();
        EXPECT_EQ(frontEnd.framesRun(), 5);
        const SDL_Surface* surface = frontEnd.target().surface();
        ASSERT_NE(surface, nullptr);
        std::size_t painted = 0;
        for (int y = 0; y < surface->h; ++y) {
            // The row start is found with the pitch, which counts bytes and can be larger than the
            // width times four.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            // Adds 1 for each pixel whose 32-bit value isn't zero, whatever its colour.
            for (int x = 0; x < surface->w; ++x) painted += row[x] != 0;
        }
        if (screenshot) {
            // More than half must be painted, so a few shapes on an empty surface wouldn't pass.
            // At 540 by 960 that is over 259200 pixels.
            EXPECT_GT(painted, static_cast<std::size_t>(surface->w * surface->h / 2));
        } else {
            EXPECT_EQ(painted, 0u);
        }
    }
}
