// The shipped tile path (scene 2) played with scripted taps.
#include "host/data/SceneLoader.hpp"
#include "persistence/ConnectedStore.hpp"
#include "support/UiWorld.hpp"
#include "tilepath/PathRunController.hpp"
#include "tilepath/Player.hpp"
#include "tilepath/TrailEffect.hpp"

#include <gtest/gtest.h>

namespace {

class TilePathScenario : public ::testing::Test {
protected:
    void SetUp() override {
        scene = world.engine.Get<host::SceneLoader>().LoadScene(2);
        ASSERT_NE(scene, nullptr);
        world.Step();
        player = world.engine.FindObjectOfType<game::Player>();
        ASSERT_NE(player, nullptr);
        run = player->Controller;
        ASSERT_NE(run, nullptr);
    }
    void TapLow() { world.Tap({540, 600}); }
    // Steps until the block falls or `rolls` more rolls are done.
    void Rolls(int rolls) {
        const int goal = player->StepCounter + rolls;
        for (int i = 0; i < 3000 && player->StepCounter < goal && !player->Dropped && !player->Reviving; ++i)
            world.Step();
    }
    void UntilFall() {
        for (int i = 0; i < 3000 && !player->Dropped && !player->Reviving; ++i) world.Step();
    }

    test::UiWorld world;
    test::ConnectedStore store{world.engine};
    host::Scene* scene = nullptr;
    game::Player* player = nullptr;
    game::PathRunController* run = nullptr;
};

TEST_F(TilePathScenario, WithoutATurnTheBlockFallsOffTheFirstCorner) {
    EXPECT_EQ(player->PivotID, 0) << "the path starts to the left";
    TapLow();
    UntilFall();
    ASSERT_TRUE(player->Dropped);
    EXPECT_EQ(player->StepCounter, 4);
    EXPECT_EQ(player->previousPosition(), glm::vec3(-4, 0.8f, 500));
    world.Run(2.0f);
    EXPECT_TRUE(run->ended());
    EXPECT_FALSE(run->completed());
    EXPECT_EQ(run->score(), 4);
}

TEST_F(TilePathScenario, ATapInTheFourthRollTurnsAtTheCornerAndTheNextCornerDrops) {
    TapLow();
    Rolls(3);
    while (player->WaitTimer > 0) world.Step();
    world.Step(4);  // well into the fourth roll
    TapLow();
    EXPECT_TRUE(player->DirSwapped);
    UntilFall();
    ASSERT_TRUE(player->Dropped);
    EXPECT_EQ(player->StepCounter, 7);
    EXPECT_EQ(player->previousPosition(), glm::vec3(-4, 0.8f, 497));
}

TEST_F(TilePathScenario, TheTrailPoolHoldsTwentyMarks) {
    game::TrailEffect* trail = player->GetComponent<game::TrailEffect>();
    ASSERT_NE(trail, nullptr);
    for (int i = 0; i < 20; ++i) trail->Spawn(0, 0.5f, 500, true, 45, 0);
    EXPECT_EQ(trail->activeCount(), 20);
    const glm::vec3 last = trail->copy(19)->transform().position();
    trail->Spawn(9, 0.5f, 500, true, 45, 0);  // no copy left: no mark
    EXPECT_EQ(trail->activeCount(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_NE(trail->copy(i)->transform().position().x, 9) << i;
    EXPECT_EQ(trail->copy(19)->transform().position(), last);
    world.Run(5.1f);
    EXPECT_EQ(trail->activeCount(), 0);
}

}  // namespace
