/*
 * Checks that the combiner replaces the box colliders of adjacent tiles with one long box on the
 * first of them, and that rigid bodies fall or stay as their kinematic flag says. The combiner
 * tests lay a row of tiles, call GenerateColliders once and then look at which tiles still have a
 * box and how long it is.
 */
#include "tilepath/ColliderCombiner.hpp"

#include "host/physics/BoxCollider.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/render/DebugRays.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

// A row of tiles at x = 0..count-1 with their own unit box colliders; "arc" marks one tagged ARC.
std::vector<host::GameObject*> Row(test::TestWorld& world, int count, int arc = -1) {
    std::vector<host::GameObject*> tiles;
    for (int i = 0; i < count; ++i) {
        host::GameObject& tile = world.Create("Tile" + std::to_string(i));
        tile.transform().SetPosition({static_cast<float>(i), 0, 0});
        tile.AddComponent<host::BoxCollider>();
        // The default arc of -1 matches no index, so no tile is tagged.
        if (i == arc) tile.SetTag("ARC");
        tiles.push_back(&tile);
    }
    return tiles;
}

game::ColliderCombiner& Combiner(test::TestWorld& world, int rows) {
    auto& combiner = world.Create("Combiner").AddComponent<game::ColliderCombiner>();
    combiner.RowTileCount = rows;
    combiner.ColTileCount = 1;
    return combiner;
}

TEST(TileToolsTest, FiveAdjacentTilesBecomeOneBoxOnTheFirst) {
    test::TestWorld world;
    auto tiles = Row(world, 5);
    // The grid of 8 by 1 is longer than the row of five: the three empty cells still draw a debug
    // ray each, but add nothing to the box.
    Combiner(world, 8).GenerateColliders();
    auto* box = tiles[0]->GetComponent<host::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.x, 5);
    // The box covers x from -0.5 to 4.5, so its centre lies 2 from the first tile.
    EXPECT_FLOAT_EQ(box->center.x, 2);
    EXPECT_TRUE(tiles[0]->GetComponent<host::Rigidbody>()->isKinematic);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(tiles[i]->GetComponent<host::BoxCollider>(), nullptr) << i;
    EXPECT_EQ(world.engine.Get<host::DebugRays>().rays().size(), 8u);
    world.Run(10.1f);
    EXPECT_TRUE(world.engine.Get<host::DebugRays>().rays().empty()) << "debug rays last ten seconds";
}

TEST(TileToolsTest, AnArcTileSplitsTheRowAndKeepsItsCollider) {
    test::TestWorld world;
    auto tiles = Row(world, 5, 2);
    Combiner(world, 5).GenerateColliders();
    // Tiles 0 and 1 merge, tile 2 keeps its own box, and a new run starts at tile 3.
    EXPECT_FLOAT_EQ(tiles[0]->GetComponent<host::BoxCollider>()->size.x, 2);
    EXPECT_FLOAT_EQ(tiles[2]->GetComponent<host::BoxCollider>()->size.x, 1);
    EXPECT_FLOAT_EQ(tiles[3]->GetComponent<host::BoxCollider>()->size.x, 2);
    EXPECT_EQ(tiles[1]->GetComponent<host::BoxCollider>(), nullptr);
    EXPECT_EQ(tiles[4]->GetComponent<host::BoxCollider>(), nullptr);
}

TEST(TileToolsTest, AKinematicBodyStaysAndAFreeOneFallsUnderGravity) {
    test::TestWorld world;
    host::GameObject& still = world.Create("Still");
    still.AddComponent<host::Rigidbody>().isKinematic = true;
    host::GameObject& falling = world.Create("Falling");
    auto& body = falling.AddComponent<host::Rigidbody>();
    body.useGravity = true;
    world.Run(1.0f);
    EXPECT_FLOAT_EQ(still.transform().position().y, 0);
    // The tolerance allows for motion computed frame by frame, which does not match the formula
    // exactly.
    EXPECT_NEAR(falling.transform().position().y, -0.5f * 9.81f * 1.0f, 0.15f);
    // Making the body kinematic must also clear its velocity, not only hold its position.
    body.SetKinematic(true);
    const float y = falling.transform().position().y;
    world.Run(0.5f);
    EXPECT_FLOAT_EQ(falling.transform().position().y, y);
    EXPECT_EQ(body.velocity, glm::vec3(0));
}

}  // namespace
