// The shipped tile path (scene 2) played with scripted taps.
#include "host/data/SceneLoader.hpp"
#include "host/physics/PhysicsWorld.hpp"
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
    // Taps once in every roll that lands on a corner, as a player turning there would, until
    // `lastStep` steps are done.
    void TurnAtCornersUntil(int lastStep) {
        for (int i = 0; i < 6000 && player->StepCounter < lastStep && !player->Dropped && !player->Reviving; ++i) {
            const float left = player->rollAngle();
            const glm::vec3 landing = player->targetPosition();
            const bool midRoll = player->Rotate && player->WaitTimer <= 0 && left > 5 && left < 80;
            if (midRoll && !player->DirSwapped && !Ground(landing + game::Player::PivotStep(player->PivotID)) &&
                Ground(landing + game::Player::PivotStep(game::Player::SwitchedPivot(player->PivotID)))) {
                TapLow();
                continue;
            }
            world.Step();
        }
    }
    bool Ground(const glm::vec3& at) {
        host::RaycastHit hit;
        return world.engine.Get<host::PhysicsWorld>().Raycast(at + glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), 10,
                                                              player->DropMask, hit);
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

// Turning at the corners up to the fourteenth step, then no more: the rotator turns the block
// at step 16, it falls at the corner of step 18, takes the one revive back onto that corner
// turned the right way, and falls for good at the next corner.
TEST_F(TilePathScenario, AFallAfterThirteenStepsRevivesOnceOnTheCorner) {
    TapLow();
    TurnAtCornersUntil(14);
    ASSERT_EQ(player->StepCounter, 14);
    UntilFall();
    ASSERT_TRUE(player->Reviving);
    EXPECT_EQ(player->StepCounter, 18);
    EXPECT_EQ(player->previousPosition(), glm::vec3(-9, 0.8f, 491));
    ASSERT_TRUE(run->reviveOpen());
    world.Run(1.0f);  // the offer waits while the block falls
    run->AcceptRevive();
    EXPECT_EQ(player->PivotID, 0);
    UntilFall();
    EXPECT_TRUE(player->Dropped) << "no second offer";
    EXPECT_EQ(player->StepCounter, 22);
    world.Run(2.0f);
    EXPECT_TRUE(run->ended());
    // A point a step, two for the steps 6 to 14 that the multiplier taken on step 6 covers.
    EXPECT_EQ(run->score(), 22 + 9);
}

TEST_F(TilePathScenario, AnUnansweredReviveOfferRunsOutAndEndsTheRun) {
    TapLow();
    TurnAtCornersUntil(14);
    UntilFall();
    ASSERT_TRUE(run->reviveOpen());
    world.Run(game::PathRunController::kReviveSeconds + 0.1f);
    EXPECT_FALSE(run->reviveOpen());
    EXPECT_TRUE(player->Dropped);
    world.Step();
    EXPECT_TRUE(run->ended());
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
