/*
 * Checks an overlay that prints gun figures and frame timing into text labels. Gun figures are
 * read from the gun controller as the world steps, so a test changes a value, steps, and then
 * reads the label. The frame figure follows its own half-second window instead. Each test wires
 * only the labels it looks at, so the overlay has to work with the others unset.
 */
#include "aircraft/GunController.hpp"
#include "host/input/Input.hpp"
#include "host/ui/Text.hpp"
#include "run/Debugstats.hpp"
#include "support/TestWorld.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

TEST(DebugstatsTest, ShowsTheBasicGunFiguresAndTogglesWithItsKey) {
    test::TestWorld world;
    auto& guns = world.Create("Guns").AddComponent<game::GunController>();
    host::GameObject& root = world.Create("Debug");
    host::GameObject& overlay = world.Create("Overlay", &root.transform());
    auto& rate = world.Create("Rate", &overlay.transform()).AddComponent<host::Text>();
    auto& power = world.Create("Power", &overlay.transform()).AddComponent<host::Text>();
    auto& stats = root.AddComponent<game::Debugstats>();
    stats.GunRateText = &rate;
    stats.GunDMGText = &power;
    stats.Overlay = &overlay;
    world.Step();
    EXPECT_EQ(rate.text(), "0.199sec");
    // Compared with the controller's own answer, so a change of gun power does not break this
    // check, but a change of format does.
    EXPECT_EQ(power.text(), fmt::format("{:.3f}", guns.GetPowerForGun(game::GunType::Automatic)));

    // The figures fit 0.2 - 0.001 × upgrade: 10 gives 0.190 further down, and 150 would give 0.05
    // but for the floor.
    guns.DefaultGunUpgrade = 150;  // the interval bottoms out at 0.1 s
    world.Step();
    EXPECT_EQ(rate.text(), "0.100sec");

    host::Input& input = world.engine.Get<host::Input>();
    input.PushKey("F3", true);
    world.Step();
    // Released so that the next push counts as a new press and toggles the overlay back.
    input.PushKey("F3", false);
    EXPECT_FALSE(overlay.activeSelf());
    guns.DefaultGunUpgrade = 10;
    world.Step();
    EXPECT_EQ(rate.text(), "0.100sec");  // hidden: left as it was
    input.PushKey("F3", true);
    world.Step();
    EXPECT_TRUE(overlay.activeSelf());
    // The step that shows the overlay also refreshes it, picking up the upgrade set while it was
    // hidden.
    EXPECT_EQ(rate.text(), "0.190sec");
}

}  // namespace

struct FrameCase {
    float frameTime;
    const char* shown;
};

// The frame figure is the mean over half a second of real time, rewritten once per half second.
TEST(DebugstatsTest, ShowsTheFrameTimeAndFramesPerSecond) {
    for (const FrameCase c : {FrameCase{1.0f / 60, "FRAME 16.7 MS  60 FPS"}, FrameCase{1.0f / 30, "FRAME 33.3 MS  30 FPS"},
                              FrameCase{0.1f, "FRAME 100.0 MS  10 FPS"}}) {
        test::TestWorld world;
        host::GameObject& root = world.Create("Debug");
        host::GameObject& overlay = world.Create("Overlay", &root.transform());
        auto& frame = world.Create("Frame", &overlay.transform()).AddComponent<host::Text>();
        auto& stats = root.AddComponent<game::Debugstats>();
        stats.FrameText = &frame;
        stats.Overlay = &overlay;
        // One frame of 0.05 s reads as 50 ms, and 1 / 0.05 gives 20 frames per second.
        world.Step(1, 0.05f);  // the first frame shown writes at once
        EXPECT_EQ(frame.text(), "FRAME 50.0 MS  20 FPS");
        world.Step(1, c.frameTime);
        EXPECT_EQ(frame.text(), "FRAME 50.0 MS  20 FPS") << "held for the window";
        // Long enough to get past the window that began with the 0.05 s frame, so the last figure
        // written averages only frames of this case's length.
        world.Run(1.5f, c.frameTime);
        EXPECT_EQ(frame.text(), c.shown) << c.frameTime;
    }
}
