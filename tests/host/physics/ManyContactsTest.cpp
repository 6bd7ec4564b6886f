#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/SphereCollider.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the contacts its object hears.
class Tally : public host::Behaviour {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(host::Collider&) override { ++enters; }
    void OnTriggerExit(host::Collider&) override { ++exits; }
};

// More colliders than the ids of a small world reach: the pairs of the last step and this
// one must still line up, or unchanged pairs would be heard leaving and meeting again.
TEST(ManyContactsTest, ChainOfBallsPastTwoThousandIdsMeetsOnceAndLeavesOnce) {
    constexpr int kBalls = 4200;  // ids past 2048 and 4096
    test::TestWorld world;
    // First, so its id is the lowest: a hub around the whole chain, paired with every ball.
    host::GameObject& hub = world.Create("Hub");
    hub.transform().SetPosition({45, 0, 63});
    hub.AddComponent<host::SphereCollider>().radius = 80;
    Tally& hubTally = hub.AddComponent<Tally>();
    std::vector<Tally*> tallies;
    std::vector<host::GameObject*> balls;
    for (int i = 0; i < kBalls; ++i) {
        // A row that folds back on x every 100 balls, each ball touching its neighbours
        // along the row, rows too far apart to touch.
        host::GameObject& ball = world.Create("Ball");
        ball.transform().SetPosition({static_cast<float>(i % 100) * 0.9f, 0, static_cast<float>(i / 100) * 3.0f});
        ball.AddComponent<host::SphereCollider>().radius = 0.5f;
        tallies.push_back(&ball.AddComponent<Tally>());
        balls.push_back(&ball);
    }
    host::PhysicsWorld& physics = world.engine.Get<host::PhysicsWorld>();
    const std::size_t pairs = static_cast<std::size_t>(kBalls / 100) * 99 + kBalls;

    world.Step(1, 0.02f);
    EXPECT_EQ(physics.contactCount(), pairs);
    world.Step(3, 0.02f);  // nothing moves: nothing new
    for (int i = 0; i < kBalls; ++i) {
        const int neighbours = (i % 100 == 0 || i % 100 == 99) ? 1 : 2;
        ASSERT_EQ(tallies[static_cast<std::size_t>(i)]->enters, neighbours + 1) << "ball " << i;
        ASSERT_EQ(tallies[static_cast<std::size_t>(i)]->exits, 0) << "ball " << i;
    }
    EXPECT_EQ(hubTally.enters, kBalls);

    // Every other ball lifted clear of the chain and the hub, each far from the others:
    // it leaves its neighbours and the hub, once; the balls left behind stay in the hub.
    for (int i = 1; i < kBalls; i += 2)
        balls[static_cast<std::size_t>(i)]->transform().SetPosition({0, 200.0f + static_cast<float>(i) * 2, 0});
    world.Step(2, 0.02f);
    EXPECT_EQ(physics.contactCount(), static_cast<std::size_t>(kBalls / 2));
    for (int i = 0; i < kBalls; ++i) {
        const int neighbours = (i % 100 == 0 || i % 100 == 99) ? 1 : 2;
        const bool lifted = i % 2 == 1;
        ASSERT_EQ(tallies[static_cast<std::size_t>(i)]->exits, neighbours + (lifted ? 1 : 0)) << "ball " << i;
        ASSERT_EQ(tallies[static_cast<std::size_t>(i)]->enters, neighbours + 1) << "ball " << i;
    }
    EXPECT_EQ(hubTally.enters, kBalls);
    EXPECT_EQ(hubTally.exits, kBalls / 2);
}

}  // namespace
