// The steering keys and the stick against the drag a finger would make: the same path
// through the control area, so the same speeds and the same clamps.
#include "aircraft/ControlArea.hpp"
#include "aircraft/KeySteering.hpp"

#include "AircraftWorld.hpp"
#include "run/UIController.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ControlArea;
using game::KeySteering;

constexpr glm::vec2 kAway{200, 1400};  // far from the plane: no push-off

// The plane's z at the end of every frame: `frames` frames of push, then `after` frames
// let go.
struct Trace {
    std::vector<float> z;
    float x = 0;  // at the end
    bool rightBank = false;  // at the end of the push
    bool leftBank = false;
};

struct Push {
    const char* what;
    const char* key;     // a key held, or
    float stick;         // the left stick's x
    float pixelsPerFrame;  // the finger's speed that should match it
};

Trace WithKeys(const Push& p, int frames, int after) {
    test::AircraftWorld world;
    world.Build();
    world.Step(3);
    Trace t;
    if (p.key)
        world.input().PushKey(p.key, true);
    else
        world.input().PushAxis("Pad LeftX", p.stick);
    for (int i = 0; i < frames; ++i) {
        world.Step();
        t.z.push_back(world.ship().position().z);
    }
    t.rightBank = world.player->rightPressed;
    t.leftBank = world.player->leftPressed;
    if (p.key)
        world.input().PushKey(p.key, false);
    else
        world.input().PushAxis("Pad LeftX", 0);
    for (int i = 0; i < after; ++i) {
        world.Step();
        t.z.push_back(world.ship().position().z);
    }
    t.x = world.ship().position().x;
    return t;
}

// A finger goes down a frame early, 10 pixels back (the drag threshold), so that its drag
// begins on the frame the keys would start; then it moves on at a steady speed.
Trace WithFinger(float pixelsPerFrame, int frames, int after) {
    test::AircraftWorld world;
    world.Build();
    world.Step(2);
    const float back = pixelsPerFrame > 0 ? -10.0f : 10.0f;
    world.Down(kAway + glm::vec2(back, 0));
    world.Step();
    Trace t;
    glm::vec2 at = kAway;
    for (int i = 0; i < frames; ++i) {
        if (i > 0) at.x += pixelsPerFrame;
        world.MoveTo(at);
        world.Step();
        t.z.push_back(world.ship().position().z);
    }
    t.rightBank = world.player->rightPressed;
    t.leftBank = world.player->leftPressed;
    world.Up(at);
    for (int i = 0; i < after; ++i) {
        world.Step();
        t.z.push_back(world.ship().position().z);
    }
    t.x = world.ship().position().x;
    return t;
}

constexpr float kFullPush = KeySteering::kSpeed / 60;  // pixels a frame

const Push kPushes[] = {
    {"the right arrow", "Right", 0, kFullPush},
    {"D", "D", 0, kFullPush},
    {"the left arrow", "Left", 0, -kFullPush},
    {"the d-pad", "Pad Left", 0, -kFullPush},
    {"the stick fully left", nullptr, -1, -kFullPush},
    // Half the stick's travel beyond its dead zone: half the speed.
    {"the stick part way right", nullptr, 0.625f, kFullPush * 0.5f},
};

TEST(KeySteering, KeysAndTheStickSteerExactlyAsTheEquivalentDrag) {
    for (const Push& p : kPushes) {
        SCOPED_TRACE(p.what);
        const Trace keys = WithKeys(p, 40, 60);
        const Trace finger = WithFinger(p.pixelsPerFrame, 40, 60);
        ASSERT_EQ(keys.z.size(), finger.z.size());
        for (std::size_t i = 0; i < keys.z.size(); ++i) ASSERT_NEAR(keys.z[i], finger.z[i], 1e-4f) << "frame " << i;
        EXPECT_EQ(keys.rightBank, p.pixelsPerFrame > 0);
        EXPECT_EQ(keys.leftBank, p.pixelsPerFrame < 0);
        EXPECT_GT(std::abs(keys.z[39]), 1.0f);  // it did move
    }
}

TEST(KeySteering, AHeldKeyStopsAtTheLateralBandAsADragDoes) {
    for (const Push& p : {kPushes[0], kPushes[2]}) {
        SCOPED_TRACE(p.what);
        const Trace keys = WithKeys(p, 360, 0);
        const Trace finger = WithFinger(p.pixelsPerFrame, 360, 0);
        const float band = ControlArea::LateralLimit(keys.x);
        EXPECT_NEAR(keys.z.back(), p.pixelsPerFrame > 0 ? -band : band, 1e-4f);
        EXPECT_NEAR(keys.z.back(), finger.z.back(), 1e-4f);
    }
}

class KeySteeringWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build();
        world.Step(3);
    }
    void Press(const char* key) {
        world.input().PushKey(key, true);
        world.Step();
        world.input().PushKey(key, false);
        world.Step();
    }
    test::AircraftWorld world;
};

TEST_F(KeySteeringWorld, HeldKeysDoNothingWhilePausedAndThePlaneDoesNotJumpOnResume) {
    world.ui->SetPaused(true);
    const glm::vec3 start = world.ship().position();
    world.input().PushKey("Right", true);
    world.Run(1);
    EXPECT_EQ(world.ship().position(), start);
    EXPECT_EQ(world.control->moveTarget(), start);
    world.input().PushKey("Right", false);
    world.ui->SetPaused(false);
    world.Step();
    EXPECT_EQ(world.ship().position(), start);
}

TEST_F(KeySteeringWorld, AFingerOnTheScreenTakesOverFromTheKeys) {
    world.input().PushKey("Right", true);
    world.Run(0.5f);
    ASSERT_LT(world.ship().position().z, -1);
    world.Down(kAway);
    world.Run(1.5f);  // a finger held still: the plane stops
    const float z = world.ship().position().z;
    world.Run(0.5f);
    EXPECT_NEAR(world.ship().position().z, z, 0.05f);
}

struct FireCase {
    const char* key;
    bool armed;
    bool paused;
    bool fires;
};

TEST_F(KeySteeringWorld, TheFireKeyFiresTheArmedGunAsADoubleTapDoes) {
    const FireCase cases[] = {
        {"Space", true, false, true}, {"Pad X", true, false, true},  {"Pad Y", true, false, true},
        {"Space", false, false, false}, {"Space", true, true, false}, {"Return", true, false, false},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.armed ? " armed" : "") + (c.paused ? " paused" : ""));
        if (c.armed) world.control->SetupGunButtons(3);
        world.ui->BlinkDoubleTapActive = c.armed;
        world.ui->SetPaused(c.paused);
        Press(c.key);
        EXPECT_EQ(world.control->CurrentGun, c.fires ? 3 : ControlArea::kNoGun);
        if (c.fires) {
            EXPECT_FALSE(world.control->blinking());
            EXPECT_FALSE(world.ui->BlinkDoubleTapActive);
        }
        world.ui->SetPaused(false);
        world.control->ShotDone(false);
    }
}

}  // namespace
