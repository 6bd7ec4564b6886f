/*
 * Checks pickups, stars, tile triggers and level limits, mostly against a small path world built
 * in code. The path tests lay tiles, pickups and a block, take one Step so that the components
 * start, and then either roll the block over the pickups or hand its collider to OnTriggerEnter
 * directly. Results are read back from the pickup's own flags, the player's counters and the run
 * controller. The trigger and limit tests need no block.
 */
#include "host/anim/Animator.hpp"
#include "host/core/Log.hpp"
#include "persistence/GameDataController.hpp"
#include "tilepath/AnimationTrigger.hpp"
#include "tilepath/LevelRoot.hpp"
#include "tilepath/Multiplier.hpp"
#include "tilepath/Rotator.hpp"
#include "tilepath/SlowMo.hpp"
#include "tilepath/Teleport.hpp"
#include "tilepath/PathWorld.hpp"
#include "tilepath/Starba.hpp"

#include <gtest/gtest.h>

namespace {

using test::PathWorld;

// A pickup trigger on the tile at (x, 0).
template <class T>
T& AddPickup(PathWorld& world, host::Transform& parent, float x) {
    host::GameObject& go = world.Create("Pickup", &parent);
    go.transform().SetPosition({x, 0, 0});
    auto& trigger = go.AddComponent<host::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {0.5f, 1, 0.5f};
    // Centred 0.8 above the tile, the height at which the block's centre rests, so a block
    // standing on the tile overlaps the trigger.
    trigger.center = {0, 0.8f, 0};
    host::GameObject& gfx = world.Create("Gfx", &go.transform());
    T& pickup = go.AddComponent<T>();
    pickup.Gfx = &gfx;
    return pickup;
}

TEST(PathObjectsTest, MultipliersAddUpAndRunOutAfterTenRollsOverGround) {
    PathWorld world;
    world.AddRow(0, -20);
    host::GameObject& root = world.Create("Level");
    auto& first = AddPickup<game::Multiplier>(world, root.transform(), -1);
    auto& second = AddPickup<game::Multiplier>(world, root.transform(), -2);
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    // The block moves one tile to the left per roll, so roll 1 takes the pickup at -1 and roll 2
    // the one at -2. The value starts at 1 and each pickup adds 1.
    world.Rolls(player, 1);
    EXPECT_TRUE(first.activated());
    EXPECT_EQ(player.MultiplierValue, 2);
    world.Rolls(player, 1);
    EXPECT_TRUE(second.activated());
    EXPECT_EQ(player.MultiplierValue, 3);
    EXPECT_EQ(player.MultipliersInOneRun, 2);
    // Ten rolls over ground, counting the one that took it.
    world.Rolls(player, 8);
    // This is after roll 10. Counted alone, the first pickup would have run out here (rolls 1 to
    // 10), yet the value is still 3: the second one restarted the count for both, and they end
    // together at roll 11 (rolls 2 to 11).
    EXPECT_EQ(player.MultiplierValue, 3);
    world.Rolls(player, 1);
    EXPECT_EQ(player.MultiplierValue, 1);
    EXPECT_FALSE(first.Gfx->activeSelf()) << "hidden after its delay";

    // A second contact with an activated pickup does nothing; a reset brings it back.
    first.OnTriggerEnter(*player.GetComponent<host::Collider>());
    EXPECT_EQ(player.MultipliersInOneRun, 2);
    first.Reset();
    EXPECT_FALSE(first.activated());
    EXPECT_TRUE(first.Gfx->activeSelf());
}

TEST(PathObjectsTest, StarsAreKeptPerLevelRootAndAStoredStarStaysHidden) {
    PathWorld world;
    world.AddRow(0, -6);
    host::GameObject& rootA = world.Create("PathA");
    rootA.AddComponent<game::LevelRoot>();
    host::GameObject& holder = world.Create("Holder", &rootA.transform());
    auto& star = AddPickup<game::Starba>(world, holder.transform(), -2);
    host::GameObject& rootB = world.Create("PathB");
    rootB.AddComponent<game::LevelRoot>();
    host::GameObject& storedHolder = world.Create("Holder", &rootB.transform());
    auto& stored = AddPickup<game::Starba>(world, storedHolder.transform(), -4);
    // Saved before the first Step, because the star has to find its key while it starts. The key
    // begins with the name of the LevelRoot further up, not of the Holder directly above the star.
    game::GameDataController::Save(true, "PathB_TSRA");

    game::Player& player = world.AddPlayer();
    world.Step();
    EXPECT_EQ(star.StarKey(), "PathA_TSRA");
    EXPECT_TRUE(stored.activated());
    EXPECT_FALSE(storedHolder.activeSelf()) << "a stored star is hidden from the start";
    world.TapScreen();
    // Five rolls pass both -2 and -4, so the block crosses the stored star's tile as well and the
    // count must still be 1.
    world.Rolls(player, 5);
    EXPECT_TRUE(star.activated());
    EXPECT_TRUE(game::GameDataController::Exists("PathA_TSRA"));
    EXPECT_EQ(world.run->stars(), 1) << "the stored one cannot be taken again";
    world.run->Retry();
    EXPECT_TRUE(star.activated()) << "a collected star stays collected";
}

// A slow-down hides 0.4 s after the contact, the other pickups 0.3 s after it.
TEST(PathObjectsTest, PickupsHideAfterTheirDelay) {
    PathWorld world;
    world.AddRow(0, -3);
    game::Player& player = world.AddPlayer();
    // The pickups stand at x = 5, off the row from 0 to -3, so only the direct calls below touch
    // them, and their delays start together.
    host::GameObject& root = world.Create("Level");
    std::vector<std::pair<game::PathPickup*, float>> pickups = {
        {&AddPickup<game::Rotator>(world, root.transform(), 5), 0.3f},
        {&AddPickup<game::Teleport>(world, root.transform(), 5), 0.3f},
        {&AddPickup<game::Multiplier>(world, root.transform(), 5), 0.3f},
        {&AddPickup<game::SlowMo>(world, root.transform(), 5), 0.4f},
    };
    world.Step();
    host::Collider& block = *player.GetComponent<host::Collider>();
    for (auto& [pickup, delay] : pickups) pickup->OnTriggerEnter(block);
    // 0.35 s lies between the two delays: only the slow-down still shows. The next 0.1 s makes
    // 0.45 s, past both.
    world.Run(0.35f);
    for (auto& [pickup, delay] : pickups) EXPECT_EQ(pickup->Gfx->activeSelf(), delay > 0.35f) << delay;
    world.Run(0.1f);
    for (auto& [pickup, delay] : pickups) EXPECT_FALSE(pickup->Gfx->activeSelf());
    EXPECT_EQ(player.RotatorPivotID, 0);
    EXPECT_EQ(player.SlowDownCounter, 1);
}

TEST(PathObjectsTest, AMissingConnectedTileIsLoggedAndSkipped) {
    PathWorld world;
    host::GameObject& level = world.Create("Level");
    host::GameObject& withAnimator = world.Create("T1", &level.transform());
    // The animator sits on a child of T1, so the lookup has to search below the named tile and not
    // just on it.
    world.Create("Piece", &withAnimator.transform()).AddComponent<host::Animator>();
    world.Create("T2", &level.transform());  // no animator
    host::GameObject& tile = world.Create("T0", &level.transform());
    auto& trigger = world.Create("Trigger", &tile.transform()).AddComponent<game::AnimationTrigger>();
    // T2 exists without an animator and T9 does not exist at all. Both give the same message, and
    // neither leaves an empty entry in animatorObj.
    trigger.SetObjectTiles({"T1", "T2", "T9"});
    trigger.Connect(level.transform());
    ASSERT_EQ(trigger.animatorObj.size(), 1u);
    EXPECT_EQ(&trigger.animatorObj[0]->gameObject().transform().parent()->gameObject(), &withAnimator);
    EXPECT_TRUE(world.engine.log().Contains("Animator connected tile T2 does not have Animator"));
    EXPECT_TRUE(world.engine.log().Contains("Animator connected tile T9 does not have Animator"));
}

TEST(PathObjectsTest, LevelLimitsCentreNarrowLevels) {
    struct Case {
        int width;
        float camLeft, camRight, right;
    };
    // The expected right limit is 4 * width - 24, and the camera's right limit lies 14 inside it:
    // width 10 gives 16 and 2. The camera's left limit is -20 + 14 = -6 while that stays below the
    // right one. For width 5 the two would cross (-6 and -18), so the left one becomes the centre
    // of the level, (-20 - 4) / 2 = -12.
    for (const Case c : {Case{5, -12, -18, -4}, Case{7, -8, -10, 4}, Case{10, -6, 2, 16}}) {
        SCOPED_TRACE(c.width);
        game::LevelRoot root;
        root.Width = c.width;
        root.CalculateLimits();
        EXPECT_FLOAT_EQ(root.LeftLimit, -20);
        EXPECT_FLOAT_EQ(root.RightLimit, c.right);
        EXPECT_FLOAT_EQ(root.CamLeftLimit, c.camLeft);
        EXPECT_FLOAT_EQ(root.CamRightLimit, c.camRight);
    }
}

}  // namespace
