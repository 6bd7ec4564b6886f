/*
 * Follows the player's plane through a run: choosing and storing one of five models, banking while
 * steered, holding still or hiding behind screens, and flying off at the end. `SetPlane` moves the
 * shields, the blink renderer and the firing point along with the chosen model. The steering flags
 * set a bank that is approached over several frames, while `Completed` picks a target near the
 * camera that the plane then flies to until `Reset` puts it back.
 */
#include "aircraft/PlayerRoot.hpp"

#include "AircraftWorld.hpp"
#include "aircraft/ShooterTester.hpp"
#include "host/math/Math.hpp"
#include "host/render/MeshRenderer.hpp"

#include <gtest/gtest.h>

namespace {

using game::PlayerRoot;

// The size of a rotation away from none, whatever its axis. It cannot tell left from right, which
// is why the banking tests also look at the sign of `up().z`.
float Degrees(const glm::quat& q) { return host::math::Angle(q, host::math::Identity()); }

class PlayerRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build();
        // One frame runs before the test body, so checks start from a world that has already been
        // updated once.
        world.Step();
    }
    test::AircraftWorld world;
};

TEST_F(PlayerRootTest, WithoutAStoredPlaneTheFirstIsShownAndStored) {
    PlayerRoot& root = *world.player;
    EXPECT_EQ(PlayerRoot::Instance, &root);
    EXPECT_EQ(root.CurrentPlane, 0);
    ASSERT_EQ(root.Planes.size(), 5u);
    EXPECT_EQ(root.Ship, root.Planes[0].PlaneRoot);
    // Exactly one model may be active at a time; the others stay in the list, switched off.
    for (std::size_t i = 0; i < root.Planes.size(); ++i)
        EXPECT_EQ(root.Planes[i].PlaneRoot->gameObject().activeSelf(), i == 0) << "plane " << i;
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("SPlane")), 0);
}

// Uses its own world instead of the fixture because the stored number has to be there before
// `Build`, and the fixture builds in `SetUp`.
TEST(PlayerRootStoredPlane, TheStoredPlaneIsShownWithTheShieldsOnIt) {
    test::AircraftWorld world;
    world.connected.store.values["SPlane"] = std::int32_t{3};
    world.Build();
    PlayerRoot& root = *world.player;
    EXPECT_EQ(root.CurrentPlane, 3);
    EXPECT_EQ(root.Ship, root.Planes[3].PlaneRoot);
    EXPECT_TRUE(root.Ship->gameObject().activeSelf());
    EXPECT_FALSE(root.Planes[0].PlaneRoot->gameObject().activeSelf());
    EXPECT_EQ(root.ShieldsRoot->transform().parent(), root.Ship);
    EXPECT_EQ(root.ShieldsRoot->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(root.Shooter->PlaneRenderer, static_cast<host::Renderer*>(root.Planes[3].BlinkRenderer));
    EXPECT_EQ(root.Shooter->Airplane, root.Planes[3].ShootPosition);

    // Switching during play has to redo everything done at the start: firing point, `Ship`, the
    // shields' parent, visibility and the stored number. A part left on model 3 would be attached
    // to a hidden plane.
    root.SetPlane(1);
    EXPECT_EQ(root.Shooter->Airplane, root.Planes[1].ShootPosition);
    EXPECT_EQ(root.Ship, root.Planes[1].PlaneRoot);
    EXPECT_EQ(root.ShieldsRoot->transform().parent(), root.Ship);
    EXPECT_FALSE(root.Planes[3].PlaneRoot->gameObject().activeSelf());
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("SPlane")), 1);
}

TEST_F(PlayerRootTest, ThePlaneFacesUpTheScreen) {
    // The model's nose points along its local -z. Up the screen is world +x, so the turned nose
    // should have an x close to 1.
    const glm::vec3 nose = world.ship().TransformDirection({0, 0, -1});
    EXPECT_NEAR(nose.x, 1, 1e-4f);
    EXPECT_NEAR(world.ship().up().y, 1, 1e-4f);
}

TEST_F(PlayerRootTest, DraggingRightBanksQuicklyAndReleasingLevelsSlowly) {
    PlayerRoot& root = *world.player;
    root.rightPressed = true;
    world.Step(12);
    EXPECT_NEAR(Degrees(root.Ship->localRotation()), 30, 0.5f);
    // The plane's top leans towards screen right (world -z): a right bank.
    EXPECT_LT(root.Ship->up().z, -0.45f);

    root.rightPressed = false;
    world.Step(12);
    const float afterRelease = Degrees(root.Ship->localRotation());
    // The same 12 frames that reached 30 degrees on the way in undo only part of it on the way
    // out, leaving between 15 and 25.
    EXPECT_GT(afterRelease, 15);
    EXPECT_LT(afterRelease, 25);
    world.Run(3);
    EXPECT_LT(Degrees(root.Ship->localRotation()), 0.5f);
}

TEST_F(PlayerRootTest, DraggingLeftBanksTheOtherWayAndBothFlagsLevel) {
    PlayerRoot& root = *world.player;
    root.leftPressed = true;
    world.Step(12);
    EXPECT_GT(root.Ship->up().z, 0.45f);
    // Left is still held, so the two flags cancel and the plane returns to level instead of
    // following the later one.
    root.rightPressed = true;
    world.Run(3);
    EXPECT_LT(Degrees(root.Ship->localRotation()), 0.5f);
}

TEST_F(PlayerRootTest, WhilePausedThePlaneNeitherBanksNorFliesOffButSpinsOnTheStartScreen) {
    PlayerRoot& root = *world.player;
    host::GameObject& start = world.Create("StartScreen");
    world.ui->StartScreen = &start;
    world.ui->SetPaused(true);
    root.rightPressed = true;
    world.Step();
    // A single paused frame turns the plane by one spin step from level. The held right flag adds
    // nothing to it.
    EXPECT_NEAR(Degrees(root.Ship->localRotation()), PlayerRoot::kStartSpinDegrees, 1e-3f);
    start.SetActive(false);
    const glm::quat held = root.Ship->localRotation();
    // Starts the fly-off while still paused and without the start screen, so that the 30 frames
    // below would show movement from either the spin or the flight.
    root.Completed();
    const glm::vec3 position = root.Ship->position();
    world.Step(30);
    EXPECT_EQ(root.Ship->localRotation(), held);
    EXPECT_EQ(root.Ship->position(), position);
}

TEST_F(PlayerRootTest, OnTheMapThePlaneIsHiddenAtItsStartPlace) {
    host::GameObject& map = world.Create("Map");
    world.ui->MapScreen = &map;
    // Moves the plane off its start place first; otherwise the return to `resetPosition` could not
    // be seen.
    world.ship().SetLocalPosition({4, 0, 2});
    world.Step();
    EXPECT_FALSE(world.ship().gameObject().activeSelf());
    EXPECT_EQ(world.ship().localPosition(), world.player->resetPosition());
    map.SetActive(false);
    world.Step();
    EXPECT_TRUE(world.ship().gameObject().activeSelf());
}

struct FlyOffCase {
    float shipZ;
    float sideMin, sideMax;
};

TEST_F(PlayerRootTest, TheFlyOffTurnsAwayFromTheSideThePlaneIsOn) {
    // The target lies on the opposite side in z: a plane at 3 gets an offset of -5 to -2, one at
    // -3 gets 2 to 5. A plane exactly in the middle is treated like one on the negative side.
    for (const FlyOffCase c : {FlyOffCase{3, -5, -2}, FlyOffCase{-3, 2, 5}, FlyOffCase{0, 2, 5}}) {
        // The target is only known to fall within ranges, so it is asked for repeatedly. Only z is
        // set each time; the plane keeps its x and y.
        for (int i = 0; i < 20; ++i) {
            glm::vec3 p = world.ship().position();
            world.ship().SetPosition({p.x, p.y, c.shipZ});
            world.player->Completed();
            const glm::vec3 offset = world.player->goalTarget() - world.camera().transform().position();
            EXPECT_FLOAT_EQ(offset.y, 4);
            EXPECT_GE(offset.x, -6.0f);
            EXPECT_LE(offset.x, -2.0f);
            EXPECT_GE(offset.z, c.sideMin) << "ship z " << c.shipZ;
            EXPECT_LE(offset.z, c.sideMax) << "ship z " << c.shipZ;
        }
    }
}

TEST_F(PlayerRootTest, TheFlyOffClimbsTowardsTheTargetAndResetRestoresTheStartPose) {
    PlayerRoot& root = *world.player;
    const glm::vec3 start = world.ship().position();
    root.Completed();
    EXPECT_TRUE(root.IsCompleted);
    world.Step(5);  // goal rotator 0.33: turning only
    EXPECT_EQ(world.ship().position(), start);
    // The nose is a unit direction, so a y above 0.5 means a climb steeper than 30 degrees,
    // reached while the position has not changed yet.
    EXPECT_GT(world.ship().TransformDirection({0, 0, -1}).y, 0.5f);  // nose up
    world.Run(3);
    const float before = glm::distance(start, root.goalTarget());
    // Asks for more than four fifths of the way and not for arrival, so the test does not depend
    // on the exact end of the approach.
    EXPECT_LT(glm::distance(world.ship().position(), root.goalTarget()), before * 0.2f);

    root.Shooter->gameObject().SetActive(false);  // as a refused revive leaves it
    root.Reset();
    EXPECT_FALSE(root.IsCompleted);
    EXPECT_TRUE(root.gameObject().activeInHierarchy());
    EXPECT_EQ(world.ship().parent(), &root.transform());
    EXPECT_EQ(world.ship().localPosition(), root.resetPosition());
    EXPECT_EQ(world.ship().localRotation(), root.resetRotation());
    // Local position and rotation are compared exactly because they are restored as stored, while
    // the world position is worked out through the parent and may differ by rounding.
    EXPECT_NEAR(glm::distance(world.ship().position(), start), 0, 1e-4f);
}

}  // namespace
