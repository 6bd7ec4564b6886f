/*
 * Drives the rolling block through taps, pauses, falls, revives and forced turns, and checks where
 * it ends up. Each test lays tiles, adds the player and takes one Step to start it; a first tap
 * then sets it rolling, and Rolls steps frames until StepCounter has grown by the wanted number.
 * Taps go through the screen, while pickup effects such as Rotator, Teleport and SlowDown are
 * called directly on the player. Pivot 0 rolls towards -x and pivot 2 towards -z, so the tile
 * layout decides which turns find ground.
 */
#include "tilepath/Player.hpp"

#include "host/ui/Image.hpp"
#include "tilepath/PathWorld.hpp"

#include <gtest/gtest.h>

namespace {

using test::PathWorld;

TEST(PlayerTest, TheFirstTapStartsRollingLeftWithoutSwitching) {
    PathWorld world;
    world.AddRow(0, -6);
    game::Player& player = world.AddPlayer();
    world.Step();
    EXPECT_TRUE(player.FirstRun);
    EXPECT_EQ(player.PivotID, 0);  // ground on the left: the path starts there
    world.Run(1.0f);
    EXPECT_EQ(player.StepCounter, 0) << "nothing rolls before the first tap";

    world.TapScreen();
    EXPECT_FALSE(player.FirstRun);
    // The roll turns the block 90 degrees about its lower left edge at (-0.5, 0.3). The centre
    // goes from (0, 0.8) to (-1, 0.8): one tile on, at the same height.
    world.Rolls(player, 1);
    EXPECT_EQ(player.PivotID, 0);
    EXPECT_NEAR(player.transform().position().x, -1, 1e-3f);
    EXPECT_NEAR(player.transform().position().y, 0.8f, 1e-3f);
    EXPECT_NEAR(player.transform().position().z, 0, 1e-3f);
}

// A tap while the roll has turned less than 3 degrees re-aims it; a later one waits for the
// roll's end.
TEST(PlayerTest, ATapReAimsTheRollInItsFirstDegreesAndQueuesLater) {
    struct Case {
        int framesIntoRoll;
        bool reAimed;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{5, false}, Case{8, false}}) {
        SCOPED_TRACE(c.framesIntoRoll);
        PathWorld world;
        world.AddRow(0, -6);
        // Side tiles run along both x = 0 and x = -1. A re-aimed first roll leaves from x = 0, a
        // queued switch only takes effect from x = -1, and both need ground towards -z.
        for (int z = -1; z >= -3; --z) world.AddTile(0, z);
        for (int z = -1; z >= -3; --z) world.AddTile(-1, z);
        game::Player& player = world.AddPlayer();
        world.Step();
        // The tap is split into its press and release so that the frames can be counted: the Step
        // between them is the roll's first frame, and framesIntoRoll - 1 more follow.
        world.Down({540, 700});
        world.Step();  // the first tap: the roll begins
        world.Up({540, 700});
        world.Step(c.framesIntoRoll - 1);
        // This is the angle still to turn, so a large value means the roll has hardly begun. It
        // has to be read before the tap, which steps frames itself.
        const float left = player.rollAngle();
        world.TapScreen();
        if (c.reAimed) {
            EXPECT_GE(left, player.AngleTreshold);
            EXPECT_EQ(player.PivotID, 2);
            // The switch was used at once, so none may stay queued; a leftover one would turn the
            // next roll again.
            EXPECT_FALSE(player.DirSwapped);
        } else {
            EXPECT_LT(left, player.AngleTreshold);
            EXPECT_EQ(player.PivotID, 0);
            EXPECT_TRUE(player.DirSwapped);
            world.Rolls(player, 1);
            EXPECT_EQ(player.PivotID, 2) << "the queued switch turns the next roll";
        }
    }
}

TEST(PlayerTest, TapsHighOnTheScreenOrOnTheInterfaceDoNothing) {
    struct Case {
        const char* what;
        glm::vec2 at;
        bool overButton;
    };
    // The screen is 1920 high, so the top 15 % begins at 1632: 1700 lies inside it and 1600 below
    // it. The button is centred 660 under the middle, at 960 - 660 = 300, right where the second
    // case taps.
    for (const Case c : {Case{"top 15 %", {540, 1700}, false}, Case{"on a button", {540, 300}, true},
                         Case{"just below the top band", {540, 1600}, false}}) {
        SCOPED_TRACE(c.what);
        PathWorld world;
        world.AddRow(0, -4);
        game::Player& player = world.AddPlayer();
        host::Canvas& canvas = world.MakeCanvas();
        if (c.overButton) world.MakeBox("Button", canvas, {0, -660}, {400, 200});
        world.Step();
        world.TapScreen(c.at);
        // The expectation is picked by the case's label, so the text here and in the table must
        // stay the same. FirstRun remains true when the tap was ignored.
        const bool counted = std::string(c.what) == "just below the top band";
        EXPECT_EQ(player.FirstRun, !counted);
    }
}

TEST(PlayerTest, AfterAPauseTapsWaitLongerWhenTheBlockWasRolling) {
    struct Case {
        bool rolling;
        float ignoredFor;
    };
    for (const Case c : {Case{false, 0.5f}, Case{true, 1.3f}}) {
        SCOPED_TRACE(c.rolling);
        PathWorld world;
        world.AddRow(0, -40);
        game::Player& player = world.AddPlayer();
        world.Step();
        // Without this tap the block is still waiting for its first one, which is the case with
        // the shorter delay.
        if (c.rolling) world.TapScreen();
        world.run->PauseButton();
        world.Step();
        world.run->Resume();
        EXPECT_FLOAT_EQ(player.ResumeTimer, c.ignoredFor);
        const int stepsBefore = player.StepCounter;
        // Stops 0.1 s before the delay ends, so the next tap still falls inside it. The 0.2 s run
        // further down then carries the time past the end.
        world.Run(c.ignoredFor - 0.1f);
        EXPECT_EQ(player.StepCounter, stepsBefore) << "the block waits out the pause";
        world.TapScreen();
        // Only the resting block can show an ignored tap here, by keeping FirstRun true. The
        // rolling one already cleared the flag with its tap before the pause.
        EXPECT_EQ(player.FirstRun, !c.rolling) << "a tap inside the delay is ignored";
        world.Run(0.2f);
        world.TapScreen();
        EXPECT_FALSE(player.FirstRun);
    }
}

TEST(PlayerTest, ThePauseBetweenRollsShrinksByEightMillisecondsDownToFortyMilliseconds) {
    PathWorld world;
    // 41 tiles, enough for the 30 rolls below without reaching the end of the path.
    world.AddRow(0, -40);
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    for (int roll = 1; roll <= 30; ++roll) {
        world.Rolls(player, 1);
        ASSERT_FALSE(player.Dropped) << roll;
        // Roll 1 gives 0.212 s and roll 22 gives 0.044 s. Roll 23 would give 0.036 s, so from
        // there on the floor of 0.04 s holds.
        EXPECT_NEAR(player.WaitTimeMax, std::max(0.04f, 0.22f - 0.008f * roll), 1e-4f) << roll;
    }
    EXPECT_FLOAT_EQ(player.WaitTimeMax, 0.04f);
}

TEST(PlayerTest, ARotatorForcesItsPivotAndBlocksReAimingForTwoRolls) {
    PathWorld world;
    world.AddRow(0, -3);
    // The path turns towards -z at x = -3, so only a block that switches to pivot 2 on that corner
    // stays on the tiles.
    for (int z = -1; z >= -6; --z) world.AddTile(-3, z);
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    world.Rolls(player, 2);  // on (-2, 0), the next roll lands on (-3, 0)
    world.Step(2);
    // The forced pivot is queued and not applied at once: the block still makes its roll to the
    // corner, and pivot 2 counts from the one after. Each finished roll takes one off the block of
    // 2.
    player.Rotator(2);
    EXPECT_EQ(player.BlockRotatorOnce, 2);
    world.TapScreen();  // cannot switch: a switch is already queued by the rotator
    world.Rolls(player, 1);
    EXPECT_EQ(player.PivotID, 2);
    EXPECT_EQ(player.BlockRotatorOnce, 1);
    // Early in the forced roll a tap would re-aim; the rotator's block holds it.
    while (player.WaitTimer > 0) world.Step();
    // This frame begins the forced roll, so the tap comes at an angle where an ordinary roll would
    // be re-aimed.
    world.Step();
    world.TapScreen();
    EXPECT_EQ(player.PivotID, 2);
}

// A fall after more than 13 steps from a recorded tile offers one revive: back on that tile,
// turned to the side; a second fall ends the run.
TEST(PlayerTest, OneReviveAfterThirteenStepsThenTheEnd) {
    PathWorld world;
    // The row ends at x = -16, so the 17th roll finds no ground. That is 16 steps, more than the
    // 13 a revive needs, and the last recorded tile is the one at -16.
    world.AddRow(0, -16);
    world.AddTile(-16, -1);  // the tile a revive turns onto
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    for (int i = 0; i < 2000 && !player.Reviving && !player.Dropped; ++i) world.Step();
    ASSERT_TRUE(player.Reviving);
    EXPECT_TRUE(world.run->reviveOpen());
    EXPECT_EQ(player.previousPosition(), glm::vec3(-16, 0.8f, 0));
    world.run->AcceptRevive();
    EXPECT_FALSE(player.Reviving);
    EXPECT_EQ(player.reviveCounter(), 1);
    EXPECT_EQ(player.PivotID, 2);
    EXPECT_NEAR(player.BaseTransform->position().x, -16, 1e-4f);
    // No tap is needed after the revive: the block rolls on by itself to (-16, -1), and the roll
    // after that leaves the path again.
    for (int i = 0; i < 2000 && !player.Dropped; ++i) {
        world.Step();
        ASSERT_FALSE(player.Reviving) << "a second revive is never offered";
    }
    EXPECT_TRUE(player.Dropped);
    // The end screen opens some time after the fall, so the test lets two seconds pass before it
    // looks.
    world.Run(2.0f);
    EXPECT_TRUE(player.EndOpened);
    EXPECT_TRUE(world.run->ended());
    EXPECT_FALSE(world.run->completed());
}

TEST(PlayerTest, AFallWithoutARecordedTileOrTooEarlyGoesStraightToTheEnd) {
    struct Case {
        const char* what;
        int length;
        bool markers;
    };
    for (const Case c : {Case{"no Tile markers", 16, false}, Case{"only five steps", 5, true}}) {
        SCOPED_TRACE(c.what);
        PathWorld world;
        for (int x = 0; x >= -c.length; --x) world.AddTile(x, 0, c.markers);
        // A side tile is there in both cases, as in the revive test, so missing ground to turn
        // onto cannot be the reason that no revive is offered.
        world.AddTile(-c.length, -1, c.markers);
        game::Player& player = world.AddPlayer();
        world.Step();
        world.TapScreen();
        for (int i = 0; i < 2000 && !player.Reviving && !player.Dropped; ++i) world.Step();
        EXPECT_TRUE(player.Dropped);
        EXPECT_FALSE(player.Reviving);
        EXPECT_FALSE(world.run->reviveOpen());
    }
}

TEST(PlayerTest, ATeleportMovesTheBlockWhenItsNextRollBegins) {
    PathWorld world;
    world.AddRow(0, -3);
    // The target row lies at z = 30 and runs on to the left from x = 20, because the block keeps
    // its direction after the jump.
    world.AddRow(20, 14, 30);
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    world.Rolls(player, 1);
    world.Step(2);
    // The height is that of a resting block's centre, 0.8, not that of the tile.
    player.Teleport({20, 0.8f, 30});
    EXPECT_NEAR(player.BaseTransform->position().x, 0, 1e-4f) << "not before the roll's end";
    world.Rolls(player, 1);
    EXPECT_NEAR(player.BaseTransform->position().x, 20, 1e-4f);
    EXPECT_NEAR(player.BaseTransform->position().z, 30, 1e-4f);
    world.Rolls(player, 1);
    EXPECT_NEAR(player.transform().position().x, 19, 1e-3f) << "it rolls on from the target tile";
    EXPECT_FALSE(player.Dropped);
}

TEST(PlayerTest, ASlowDownNeverGoesBelowTheStartSpeedAndIsCounted) {
    PathWorld world;
    world.AddRow(0, -3);
    game::Player& player = world.AddPlayer();
    world.Step();
    // Set after the first Step, so that starting the player cannot replace it. Halving gives 50,
    // then 25; the second result has to be StartSpeed instead, and the call is counted even though
    // the floor held it back.
    player.Speed = 100;
    player.SlowDown(0.5f, false);
    EXPECT_FLOAT_EQ(player.Speed, 50);
    player.SlowDown(0.5f, false);
    EXPECT_FLOAT_EQ(player.Speed, player.StartSpeed);
    EXPECT_EQ(player.SlowDownCounter, 2);
}

TEST(PlayerTest, AFallingBlockDropsUnderGravityAndIsPutBackOnReset) {
    PathWorld world;
    // With three tiles the third roll leaves the path. Two steps are too few for a revive, so the
    // block is dropped without an offer.
    world.AddRow(0, -2);
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    for (int i = 0; i < 600 && !player.Dropped; ++i) world.Step();
    ASSERT_TRUE(player.Dropped);
    // The body is kinematic until the fall frees it. One second under gravity is about 4.9 units,
    // from 0.8 down to roughly -4, well below the limit of -2.
    world.Run(1.0f);
    EXPECT_LT(player.transform().position().y, -2) << "the free body falls";
    // Retry has to undo the fall completely: the block is back on its first tile and waits for a
    // first tap again.
    world.run->Retry();
    EXPECT_TRUE(player.FirstRun);
    EXPECT_NEAR(player.transform().position().y, 0.8f, 1e-4f);
    EXPECT_NEAR(player.transform().position().x, 0, 1e-4f);
    EXPECT_EQ(world.run->score(), 0);
}

// Each step records the tile under the block once; tiles of a group named "0_0" are counted.
TEST(PlayerTest, EachStepRecordsItsTileOnceAndCountsTheRandomGroup) {
    PathWorld world;
    world.AddRow(0, -2);
    // SetName replaces the running T name that AddTile gave. Rolls 3 and 4 land on the two tiles
    // of the group.
    world.AddTile(-3, 0).SetName("0_0");
    world.AddTile(-4, 0).SetName("0_0");
    world.AddRow(-5, -8);
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    world.Rolls(player, 2);
    EXPECT_EQ(player.endlessRandomCounter(), 0);
    EXPECT_EQ(player.previousPosition(), glm::vec3(-2, 0.8f, 0)) << "the tile the block rests on after the step";
    world.Rolls(player, 1);
    EXPECT_EQ(player.endlessRandomCounter(), 1);
    // The block still rests on the same tile during these frames, so recording on every frame
    // would raise the counter here.
    world.Step(5);
    EXPECT_EQ(player.endlessRandomCounter(), 1) << "once a step";
    // Rolls 4 to 6 cross the second group tile at -4 and then two plain ones, so the counter grows
    // by one only.
    world.Rolls(player, 3);
    EXPECT_EQ(player.endlessRandomCounter(), 2);
    EXPECT_EQ(player.previousPosition(), glm::vec3(-6, 0.8f, 0));
}

}  // namespace
