/*
 * Checks the two components that let an object chase the plane and turn to face it. The fixture
 * puts a bare object 20 units from the plane along +x, and each test adds the component it needs.
 * Both tests also set the run controller's state to check that the component holds still.
 */
#include "aircraft/FollowPlayer.hpp"

#include "AircraftWorld.hpp"
#include "aircraft/LookAtPlayer.hpp"

#include <gtest/gtest.h>

namespace {

class ChaserTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build();
        world.Step();
        chaser = &world.Create("Chaser");
        chaser->transform().SetPosition(world.ship().position() + glm::vec3(20, 0, 0));
    }
    test::AircraftWorld world;
    host::GameObject* chaser = nullptr;
};

TEST_F(ChaserTest, FollowPlayerClosesInAtSpeedSquaredAndHoldsWhilePausedOrFrozen) {
    game::FollowPlayer& follow = chaser->AddComponent<game::FollowPlayer>();
    follow.ObjectSpeed = 3;
    // The first frame lets the component find its target, so the distance is measured only after
    // it.
    world.Step();
    EXPECT_EQ(follow.target(), &world.ship());
    const float start = glm::distance(chaser->transform().position(), world.ship().position());
    world.Step(60);
    const float after = glm::distance(chaser->transform().position(), world.ship().position());
    EXPECT_NEAR(start - after, 9, 0.2f);  // 3² units in a second

    world.ui->SetBoomTime(true);
    const glm::vec3 frozen = chaser->transform().position();
    world.Step(30);
    EXPECT_EQ(chaser->transform().position(), frozen);
    world.ui->SetBoomTime(false);
    world.ui->SetPaused(true);
    world.Step(30);
    EXPECT_EQ(chaser->transform().position(), frozen);
    world.ui->SetPaused(false);
    // About 11 units are left after the first second. At 9 units a second that takes some 74
    // frames, so 120 are enough to arrive.
    world.Step(120);
    EXPECT_LT(glm::distance(chaser->transform().position(), world.ship().position()), 1e-3f);
}

TEST_F(ChaserTest, LookAtPlayerFacesThePlaneUnlessPaused) {
    chaser->AddComponent<game::LookAtPlayer>();
    world.Step();
    const glm::vec3 towards = glm::normalize(world.ship().position() - chaser->transform().position());
    EXPECT_GT(glm::dot(chaser->transform().forward(), towards), 0.9999f);

    world.ui->SetPaused(true);
    // The plane lies towards -x, so an object that still faces +z after the frame was not turned.
    chaser->transform().SetEulerAngles({0, 0, 0});
    world.Step();
    EXPECT_EQ(chaser->transform().forward(), glm::vec3(0, 0, 1));
}

}  // namespace
