/*
 * Checks the camera rig: how it adapts to the screen's shape, follows the plane sideways, eases
 * its speed and decides what is off screen, and how the camera shakes. The screen shape test
 * builds a world for each size; the others share a fixture with the default 1080 by 1920 screen.
 * CameraShakeTest extends that fixture and measures the shake as the camera's distance from its
 * rest position.
 */
#include "aircraft/Follow.hpp"

#include "AircraftWorld.hpp"
#include "aircraft/CameraShake.hpp"

#include <gtest/gtest.h>

namespace {

using game::CameraShake;
using game::Follow;

struct ScreenCase {
    int width, height;
    float ratio;
    bool widens;
};

TEST(Follow, RatioAndFieldsOfViewFollowTheScreenShape) {
    // The expected ratios equal 2 - (width / height) / (9 / 16): 1536 by 2048 gives 2 - 0.75 /
    // 0.5625 = 0.6667, and a 9 by 16 screen gives exactly 1.
    for (const ScreenCase c : {ScreenCase{1080, 1920, 1.0f, false}, ScreenCase{1536, 2048, 0.6666667f, false},
                               ScreenCase{900, 1950, 1.1794872f, true}}) {
        test::AircraftWorld world(c.width, c.height);
        world.Build();
        world.Step();
        Follow& follow = *world.follow;
        EXPECT_NEAR(follow.Ratio, c.ratio, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(follow.MoveRatio, c.ratio + 3, 1e-5f);
        // Only a ratio above 1 widens the view, here to 60 * 1.1794872 = 70.8 degrees; the wider
        // 1536 by 2048 screen keeps 60 and is not narrowed.
        const float expected = c.widens ? 60 * c.ratio : 60;
        EXPECT_NEAR(follow.MainCamera->fieldOfView, expected, 1e-3f);
        EXPECT_NEAR(follow.PickupCamera->fieldOfView, expected, 1e-3f);
        EXPECT_NEAR(follow.BackGroundCam->fieldOfView, expected, 1e-3f);
    }
}

class FollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build();
        world.Step();
    }
    void PutShip(float z) {
        const glm::vec3 p = world.ship().position();
        world.ship().SetPosition({p.x, p.y, z});
        world.control->ShotDone(true);  // the control area holds the plane there
    }
    test::AircraftWorld world;
};

TEST_F(FollowTest, TheRigKeepsBehindThePlaneStartAndLooksDownWithXUpTheScreen) {
    Follow& follow = *world.follow;
    EXPECT_EQ(follow.transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(follow.startX(), world.ship().position().x - 5);
    // The plane sits in the lower part of the screen, and +x points up it.
    const glm::vec3 plane = world.camera().WorldToViewportPoint(world.ship().position());
    EXPECT_NEAR(plane.x, 0.5f, 1e-3f);
    EXPECT_GT(plane.y, 0.15f);
    EXPECT_LT(plane.y, 0.4f);
    const glm::vec3 ahead = world.camera().WorldToViewportPoint(world.ship().position() + glm::vec3(5, 0, 0));
    EXPECT_GT(ahead.y, plane.y);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-3f);
    // Screen right is world -z; the whole lateral band is on screen at the plane's height.
    const glm::vec3 right = world.camera().WorldToViewportPoint(world.ship().position() + glm::vec3(0, 0, -10.3f));
    EXPECT_GT(right.x, 0.9f);
    EXPECT_LT(right.x, 1.0f);
}

TEST_F(FollowTest, TheRigFollowsSidewaysOnlyWithinTheLimit) {
    Follow& follow = *world.follow;
    // The positions below are chosen around this limit of 4: 3 and -3.5 lie inside it and 6
    // outside.
    ASSERT_FLOAT_EQ(follow.MoveRatio, 4);
    PutShip(3);
    world.Run(5);
    EXPECT_NEAR(follow.transform().position().z, 3, 1e-3f);
    EXPECT_NEAR(follow.transform().position().x, follow.startX(), 1e-3f);
    PutShip(6);
    world.Run(5);
    // With the plane beyond the limit the rig stays where it was, at 3, and does not move on to 4.
    EXPECT_NEAR(follow.transform().position().z, 3, 1e-3f);
    PutShip(-3.5f);
    world.Run(5);
    EXPECT_NEAR(follow.transform().position().z, -3.5f, 1e-3f);
}

TEST_F(FollowTest, ASpeedUpEasesBackToNormal) {
    Follow& follow = *world.follow;
    follow.SpeedUp(10);
    world.Step();
    // The easing starts within the first frame, so the speed is already a little below 10.
    EXPECT_GT(follow.speed, 9.5f);
    EXPECT_LT(follow.speed, 10);
    world.Run(8);
    EXPECT_NEAR(follow.speed, Follow::NormalSpeed, 0.01f);
}

struct OffScreenCase {
    glm::vec2 viewport;
    bool off;
};

TEST_F(FollowTest, OffScreenAllowsTheSideMargins) {
    const host::Camera& camera = world.camera();
    // The plane's depth is used for the test points, so that each viewport position turns into a
    // world point at the same distance from the camera.
    const float depth = camera.WorldToViewportPoint(world.ship().position()).z;
    // The side margin ends between 0.25 and 0.35 of the screen's width and the top margin between
    // 0.05 and 0.15 of its height. At the bottom, 0.05 is already too far.
    for (const OffScreenCase c : {OffScreenCase{{0.5f, 0.5f}, false}, OffScreenCase{{-0.25f, 0.5f}, false},
                                  OffScreenCase{{1.25f, 0.5f}, false}, OffScreenCase{{-0.35f, 0.5f}, true},
                                  OffScreenCase{{1.35f, 0.5f}, true}, OffScreenCase{{0.5f, -0.05f}, true},
                                  OffScreenCase{{0.5f, 1.05f}, false}, OffScreenCase{{0.5f, 1.15f}, true}}) {
        const glm::vec3 world_point = camera.ViewportToWorldPoint({c.viewport, depth});
        EXPECT_EQ(world.follow->OffScreen(world_point), c.off) << c.viewport.x << ", " << c.viewport.y;
    }
}

class CameraShakeTest : public FollowTest {
protected:
    CameraShake& shake() { return *CameraShake::Instance; }
    glm::vec3 offset() { return shake().transform().localPosition() - shake().restPosition(); }
};

TEST_F(CameraShakeTest, AShakeLastsAtMost15SecondsFadesAndIsNotReplaced) {
    ASSERT_EQ(&shake().gameObject(), &world.camera().gameObject());
    const glm::vec3 amplitude{0, -0.6f, 0};
    shake().StartShake(3, amplitude);
    EXPECT_FLOAT_EQ(shake().ShakeTime, 1.5f);
    world.Step();
    EXPECT_GT(glm::length(offset()), 0);
    // The first shake is still running, so this request must change neither its vector nor its
    // remaining time.
    shake().StartShake(1, glm::vec3(5, 5, 5));
    EXPECT_EQ(shake().ShakeVector, amplitude);
    EXPECT_LT(shake().ShakeTime, 1.5f);

    float early = 0, late = 0;
    // One frame has already run, so this loop ends at frame 89, just before the 1.5 seconds are up
    // at frame 90.
    for (int frame = 2; frame <= 89; ++frame) {
        world.Step();
        const glm::vec3 o = offset();
        EXPECT_EQ(o.x, 0);
        EXPECT_EQ(o.z, 0);
        EXPECT_LE(std::abs(o.y), 0.6f);
        // The offset may pass through zero as it swings, so the largest values of an early and a
        // late stretch are compared, not single frames.
        if (frame <= 30) early = std::max(early, std::abs(o.y));
        if (frame >= 75) late = std::max(late, std::abs(o.y));
    }
    EXPECT_GT(early, late);
    // This brings the count to 91 frames, past the end of the shake, and the camera has to be back
    // exactly at rest.
    world.Step(2);
    EXPECT_EQ(offset(), glm::vec3(0));
    EXPECT_LE(shake().ShakeTime, 0);

    // Once the old shake is over a new one is accepted, and a time below 1.5 seconds is kept as
    // given.
    shake().StartShake(0.4f, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(shake().ShakeTime, 0.4f);
}

}  // namespace
