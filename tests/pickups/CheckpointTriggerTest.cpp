/*
 * Checks how a line in the level is passed, what that changes and how the line is put away. A line
 * is passed either by the frame test, once the plane is beyond it in x, or by contact with the
 * plane's collider. Both lead to hit(), but of the three types tested only Checkpoint completes
 * the level for the plane. Each test starts the level before it places a line.
 */
#include "pickups/CheckpointTrigger.hpp"

#include "host/physics/BoxCollider.hpp"
#include "levels/LevelWorld.hpp"

#include <gtest/gtest.h>

namespace {

using test::LevelWorld;

// A line standing loose in the world (not on a wave): a parent that holds it and the root the
// line moves away once passed.
class CheckpointTriggerTest : public ::testing::Test {
protected:
    void SetUp() override { world.Build({2}); }

    game::CheckpointTrigger& Line(game::LineType type, float x) {
        host::GameObject& holder = world.Create("Holder");
        host::GameObject& lineGo = world.Create("Line", &holder.transform());
        lineGo.transform().SetPosition({x, 0, 0});
        auto& box = lineGo.AddComponent<host::BoxCollider>();
        box.isTrigger = true;
        box.size = {1, 4, 24};
        // Created active, so the particles are dark before the pass only because arming the line
        // switches them off. The member follows the newest line.
        particles = &world.Create("Particles", &lineGo.transform());
        auto& line = lineGo.AddComponent<game::CheckpointTrigger>();
        line.Type = type;
        line.Root = &holder;
        line.VictoryParticles = particles;
        line.OnEnable();  // arm it with its fields in place, as a loaded line is
        return line;
    }

    LevelWorld world;
    host::GameObject* particles = nullptr;
};

TEST_F(CheckpointTriggerTest, APlaneBeyondTheLineInXPassesItWithoutAContact) {
    world.StartLevel(0);
    game::CheckpointTrigger& line = Line(game::LineType::Checkpoint, -0.5f);
    EXPECT_FALSE(particles->activeSelf());
    // Set away from 0 so that the return to 0 at the checkpoint can be seen.
    world.waves->CurrentWaveCounter = 1;
    world.Step();
    EXPECT_TRUE(line.hit());
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_FALSE(line.GetComponent<host::Collider>()->enabled());
    EXPECT_TRUE(world.plane->IsCompleted);
    EXPECT_EQ(world.waves->CurrentWaveCounter, 0);
    EXPECT_EQ(world.connected.Writes("Savedata_0"), 1);
}

// The plane's box is 2 wide and reaches from -1 to 1 in x; the line's is 1 wide at 0.8 and starts
// at 0.3. They overlap although the line's centre is still ahead.
TEST_F(CheckpointTriggerTest, TouchingThePlaneSColliderPassesALineStillAhead) {
    auto& body = world.plane->gameObject().AddComponent<host::BoxCollider>();
    body.size = {2, 1, 2};
    world.StartLevel(0);
    game::CheckpointTrigger& line = Line(game::LineType::Checkpoint, 0.8f);
    world.ui->SetPaused(true);  // the frame test waits; contacts do not
    world.Step();
    EXPECT_TRUE(line.hit());
    EXPECT_TRUE(world.plane->IsCompleted);
}

TEST_F(CheckpointTriggerTest, OtherLinesOnlyLightUpAndEveryLineIsPutAwayAfterItsWait) {
    struct Case {
        game::LineType type;
        // Seconds from the pass until the root is moved to x = 100 and switched off. The checks
        // sit just either side: 0.1 before it and 0.05 after it.
        float wait;
        bool completes;
    };
    for (const Case& c : {Case{game::LineType::Best, 1.5f, false}, Case{game::LineType::Plane, 1.5f, false},
                          Case{game::LineType::Checkpoint, 1.0f, true}}) {
        world.StartLevel(0);
        world.waves->CurrentWaveCounter = 1;
        game::CheckpointTrigger& line = Line(c.type, -0.5f);
        host::GameObject& holder = *line.Root;
        world.Step();
        ASSERT_TRUE(line.hit());
        EXPECT_EQ(world.plane->IsCompleted, c.completes);
        EXPECT_EQ(world.waves->CurrentWaveCounter, c.completes ? 0 : 1);
        world.Run(c.wait - 0.1f);
        EXPECT_TRUE(holder.activeSelf()) << static_cast<int>(c.type);
        world.Run(0.15f);
        EXPECT_FALSE(holder.activeSelf()) << static_cast<int>(c.type);
        EXPECT_EQ(holder.transform().position(), glm::vec3(100, 0, 0));
        // Clears the completed state, so a round does not inherit it from the one before.
        world.plane->Reset();
    }
}

}  // namespace
