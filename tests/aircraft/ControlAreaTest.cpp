/*
 * Checks how the control area steers the plane, pushes it away from a finger, and arms and fires
 * guns. The fixture builds the world and lets two frames pass before each test; the stored-count
 * test builds its own world, because the store must be filled first. Most tests work through
 * simulated pointer input, while the bank flag and second finger tests hand events straight to
 * OnBeginDrag and OnDrag. Results are read from the plane's position, the player's flags, the
 * control area's state and the store.
 */
#include "aircraft/ControlArea.hpp"

#include "AircraftWorld.hpp"
#include "host/input/PointerEvent.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Text.hpp"

#include <gtest/gtest.h>

namespace {

using game::ControlArea;

class ControlAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build();
        world.Step(2);
    }

    // A point of the control area well away from the plane and the ready icon.
    static constexpr glm::vec2 kAway{200, 1400};
    // Where the ready icon sits on a 1080 × 1920 screen.
    static constexpr glm::vec2 kReadyIcon{900, 300};

    ControlArea& control() { return *world.control; }
    // Returns a copy, so a start position kept by a test does not change as the plane moves.
    glm::vec3 ship() { return world.ship().position(); }

    test::AircraftWorld world;
};

// ---- bank flags ---------------------------------------------------------------------------

struct BankCase {
    // Sideways drag in pixels; positive is to the right.
    float dx;
    bool left, right;
};

TEST_F(ControlAreaTest, ADragOfOnePixelOrLessSetsNoBankFlag) {
    for (const BankCase c : {BankCase{1, false, false}, BankCase{-1, false, false}, BankCase{0.5f, false, false},
                             BankCase{0, false, false}, BankCase{1.5f, false, true}, BankCase{-1.5f, true, false},
                             BankCase{40, false, true}}) {
        // Both flags start out true, so a short drag has to clear them and a longer one has to
        // clear the opposite flag, not merely set its own.
        world.player->leftPressed = world.player->rightPressed = true;
        host::PointerEvent e;
        e.position = {500, 800};
        control().OnBeginDrag(e);
        e.position.x += c.dx;
        control().OnDrag(e);
        EXPECT_EQ(world.player->leftPressed, c.left) << "dx " << c.dx;
        EXPECT_EQ(world.player->rightPressed, c.right) << "dx " << c.dx;
    }
}

TEST_F(ControlAreaTest, ASecondFingerIsIgnored) {
    host::PointerEvent e;
    e.position = {500, 800};
    control().OnBeginDrag(e);
    // The event is reused under another pointer id, so the 50 pixel move belongs to a finger that
    // never began a drag. Neither the bank flag nor the move target may react to it.
    e.pointerId = 1;
    e.position.x += 50;
    control().OnDrag(e);
    EXPECT_FALSE(world.player->rightPressed);
    EXPECT_EQ(control().moveTarget(), ship());
}

// ---- steering -------------------------------------------------------------------------------

TEST_F(ControlAreaTest, TheShipFollowsADragSidewaysSmoothly) {
    const glm::vec3 start = ship();
    world.DragTo(kAway, kAway + glm::vec2(300, 0), 10);
    EXPECT_TRUE(world.player->rightPressed);
    float lastZ = ship().z;
    for (int i = 0; i < 120; ++i) {
        world.Step();
        // Equal positions are allowed because the plane may come to rest within the 120 frames,
        // but it must not swing back towards +z.
        EXPECT_LE(ship().z, lastZ);
        lastZ = ship().z;
    }
    EXPECT_LT(ship().z, start.z - 2);  // dragging right moves the plane to -z
    EXPECT_NEAR(ship().x, start.x, 1e-4f);
    world.Up(kAway + glm::vec2(300, 0));
    world.Step();
    EXPECT_FALSE(world.player->rightPressed);
}

// A mouse held still after a drag sends no more drag events; the plane must still stop.
TEST_F(ControlAreaTest, APointerHeldStillAfterADragStopsThePlane) {
    for (const glm::vec2 drag : {glm::vec2(40, 0), glm::vec2(-40, 0), glm::vec2(0, 40)}) {
        world.DragTo(kAway, kAway + drag, 10);
        const glm::vec3 whenStopped = ship();
        world.Run(3);
        // Two limits are checked: the plane may glide up to 3 units while it settles during the
        // first three seconds, but in the following second it must stay practically still.
        EXPECT_LT(glm::distance(ship(), whenStopped), 3.0f) << "drag " << drag.x << ", " << drag.y;
        const glm::vec3 afterSettling = ship();
        world.Run(1);
        EXPECT_LT(glm::distance(ship(), afterSettling), 0.05f) << "drag " << drag.x << ", " << drag.y;
        world.Up(kAway + drag);
        world.Run(1);
    }
}

TEST_F(ControlAreaTest, DraggingUpMovesThePlaneForward) {
    const glm::vec3 start = ship();
    world.DragTo(kAway, kAway + glm::vec2(0, 200), 10);
    world.Run(1);
    EXPECT_GT(ship().x, start.x + 1);
    EXPECT_NEAR(ship().z, start.z, 1e-4f);
}

struct BandCase {
    // The band depends on how far forward the plane is: the limit is 10.3 at x 0 and about 11.44
    // at x 10.
    float shipX;
    float limit;
};

TEST_F(ControlAreaTest, ThePlaneStaysInTheLateralBand) {
    for (const BandCase c : {BandCase{0, 10.3f}, BandCase{10, 11.439241f}}) {
        world.ship().SetPosition({c.shipX, 0, 0});
        control().ShotDone(true);  // the move target follows the plane there
        world.Step();
        // The drag ends at screen x 1000. The finger stays down, and the later move takes it to x
        // -700, so one gesture presses the plane against both edges of the band in turn.
        world.DragTo(kAway, kAway + glm::vec2(800, 0), 10);
        world.Run(6);
        EXPECT_NEAR(ship().z, -c.limit, 1e-4f) << "x " << c.shipX;
        world.MoveTo(kAway - glm::vec2(900, 0));
        world.Run(6);
        EXPECT_NEAR(ship().z, c.limit, 1e-4f) << "x " << c.shipX;
        world.Up(kAway);
        world.Run(2);
    }
}

TEST_F(ControlAreaTest, ThePlaneStopsAtTheBottomOfTheScreen) {
    world.DragTo(kAway, kAway - glm::vec2(0, 1300), 10);
    for (int i = 0; i < 300; ++i) {
        world.Step();
        // Checked on each frame, so a brief dip below the screen's edge fails too. The check after
        // the loop shows that the plane really reached the bottom and did not just stop short of
        // it.
        EXPECT_GE(world.camera().WorldToViewportPoint(ship()).y, 0);
    }
    EXPECT_LT(world.camera().WorldToViewportPoint(ship()).y, 0.05f);
}

TEST_F(ControlAreaTest, SteeringWhilePausedIsIgnoredAndThePlaneDoesNotJumpOnResume) {
    world.ui->SetPaused(true);
    const glm::vec3 start = ship();
    world.DragTo(kAway, kAway + glm::vec2(400, 0), 10);
    world.Run(1);
    EXPECT_EQ(control().moveTarget(), start);
    world.ui->SetPaused(false);
    // The finger is still down when play resumes, so this frame would reveal a drag that had been
    // saved up during the pause.
    world.Step();
    EXPECT_EQ(ship(), start);
}

// ---- push-off -------------------------------------------------------------------------------

struct PushCase {
    float offset;  // pixels beside the plane's screen point
    bool pushes;
};

// The finger is held still; the plane is put back each frame so only the push moves it.
TEST_F(ControlAreaTest, AFingerOnThePlanePushesItForwardFor133Seconds) {
    const glm::vec3 start = ship();
    // The reach of the push lies somewhere between 150 and 200 pixels beside the plane.
    for (const PushCase c : {PushCase{0, true}, PushCase{150, true}, PushCase{200, false}}) {
        world.Down(world.ShipOnScreen() + glm::vec2(c.offset, 0));
        for (int frame = 1; frame <= 120; ++frame) {
            world.ship().SetPosition(start);
            world.Step();
            const float push = ship().x - start.x;
            if (c.pushes && frame <= 75) {
                // The push is 3 * 1.5 = 4.5 units a second, which is 0.075 for a frame at 60
                // frames a second. The plane is put back before each step, so the value is one
                // frame's push and does not add up.
                EXPECT_NEAR(push, 3 * 1.5f * test::TestWorld::kFrame, 1e-4f) << "offset " << c.offset << " frame " << frame;
            } else if (!c.pushes || frame >= 85) {
                // The push ends near frame 80, which is 1.33 seconds at 60 frames a second. Frames
                // 76 to 84 are left unchecked so that the exact frame does not matter.
                EXPECT_NEAR(push, 0, 1e-5f) << "offset " << c.offset << " frame " << frame;
            }
            EXPECT_NEAR(ship().z, start.z, 1e-5f);
        }
        world.Up(world.ShipOnScreen());
        world.ship().SetPosition(start);
        world.Run(1);
        // Put back again after the wait, so that the next case presses at the same screen point.
        world.ship().SetPosition(start);
    }
}

TEST_F(ControlAreaTest, ThereIsNoPushHighUpTheScreen) {
    world.ship().SetPosition({30, 0, 0});
    control().ShotDone(true);
    world.Step();
    const glm::vec3 high = ship();
    // Guards the setup: the plane has to be above 1500 of the 1920 pixels, or the missing push
    // would prove nothing.
    ASSERT_GT(world.ShipOnScreen().y, 1500);
    world.Down(world.ShipOnScreen());
    world.Step(10);
    EXPECT_EQ(ship(), high);
}

// ---- the armed gun --------------------------------------------------------------------------

TEST_F(ControlAreaTest, OnlyTheFirstFourArmedGunsBlink) {
    for (int gun = 1; gun <= 6; ++gun) {
        // The remainder gives guns 1, 2, 3, 4, 0 and 1. The sixth arming repeats gun 1 and still
        // must not blink, so it is the number of armings that counts, not which gun is armed.
        control().SetupGunButtons(gun % 5);
        EXPECT_EQ(control().blinking(), gun <= 4) << "gun " << gun;
        EXPECT_TRUE(control().ReadyIcon->gameObject().activeSelf());
        EXPECT_TRUE(control().ReadyText->gameObject().activeSelf());
        bool promptShown = false;
        for (int i = 0; i < 60; ++i) {
            world.Step();
            // The prompt goes on and off as it blinks, so the test asks whether it was shown in at
            // least one of the 60 frames.
            promptShown = promptShown || control().DoubleTapBlinker->activeSelf();
        }
        EXPECT_EQ(promptShown, gun <= 4) << "gun " << gun;
        control().ShotDone(false);
        EXPECT_FALSE(control().ReadyIcon->gameObject().activeSelf());
        EXPECT_FALSE(control().DoubleTapBlinker->activeSelf());
    }
    // The counter in memory goes on to 6, but the store is written only for the four armings that
    // blink, so it stays at 4.
    EXPECT_EQ(control().BlinkerCounter, 6);
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("BlinkerCounter")), 4);
    EXPECT_EQ(world.connected.Writes("BlinkerCounter"), 4);
}

TEST(ControlAreaStored, TheStoredCountCarriesOver) {
    test::AircraftWorld world;
    // Filled before Build, which spawns the control area, so that the count is there when it
    // starts. The next arming is then the fifth and no longer blinks.
    world.connected.store.values["BlinkerCounter"] = std::int32_t{4};
    world.Build();
    world.Step();
    world.control->SetupGunButtons(0);
    EXPECT_FALSE(world.control->blinking());
    EXPECT_EQ(world.control->BlinkerCounter, 5);
}

TEST_F(ControlAreaTest, TheReadyButtonDoesNothingDuringABossSlideInOrAPause) {
    control().SetupGunButtons(2);
    world.ui->SetWaveAppearing(true);
    world.Tap(kReadyIcon);
    EXPECT_EQ(control().CurrentGun, ControlArea::kNoGun);
    world.ui->SetWaveAppearing(false);
    world.ui->SetPaused(true);
    // Half a second keeps the taps further apart than the double-tap test accepts, so a request
    // for the gun can only come from the button.
    world.Run(0.5f);
    world.Tap(kReadyIcon);
    EXPECT_EQ(control().CurrentGun, ControlArea::kNoGun);
    world.ui->SetPaused(false);
    world.Run(0.5f);
    world.Tap(kReadyIcon);
    EXPECT_EQ(control().CurrentGun, 2);
    control().ShotDone(false);
    EXPECT_EQ(control().CurrentGun, ControlArea::kNoGun);
    EXPECT_EQ(control().selected(), ControlArea::kNoGun);
}

struct DoubleTapCase {
    int releasedFrames;  // frames between the release and the second press
    bool hint;           // the run controller's double-tap hint is showing
    bool fires;
};

TEST_F(ControlAreaTest, OnlyAQuickSecondPressFires) {
    // The hint shortens the time allowed: six released frames fire without it but not with it,
    // while three fire either way. Twelve are too many even without the hint.
    for (const DoubleTapCase c : {DoubleTapCase{3, false, true}, DoubleTapCase{6, false, true},
                                  DoubleTapCase{12, false, false}, DoubleTapCase{3, true, true},
                                  DoubleTapCase{6, true, false}}) {
        control().SetupGunButtons(1);
        world.ui->BlinkDoubleTapActive = c.hint;
        world.Tap(kAway);  // down, a frame, up, a frame
        // Tap already runs one frame after the release, so a case of 3 needs only 2 more.
        world.Step(c.releasedFrames - 1);
        world.Down(kAway);
        world.Step();
        EXPECT_EQ(control().CurrentGun, c.fires ? 1 : ControlArea::kNoGun)
            << c.releasedFrames << " frames, hint " << c.hint;
        // The hint's own watch ends the hint; the steering watch ends the prompt's blinking.
        if (c.fires && c.hint) EXPECT_FALSE(world.ui->BlinkDoubleTapActive);
        if (c.fires && !c.hint) EXPECT_FALSE(control().blinking());
        world.Up(kAway);
        // The wait keeps this press from pairing with the first tap of the next case.
        world.Run(0.5f);
        control().ShotDone(false);
    }
}

TEST_F(ControlAreaTest, ADoubleTapWithoutAnArmedGunFiresNothing) {
    world.Tap(kAway);
    world.Down(kAway);
    // The second press comes one frame after the release, quicker than the presses that fire an
    // armed gun, so only the missing gun can hold the shot back.
    world.Step();
    EXPECT_EQ(control().CurrentGun, ControlArea::kNoGun);
}

}  // namespace
