#include "host/physics/BoxCollider.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/SphereCollider.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Along +x from the origin: a trigger ball at 10 (layer 3), a solid cube at 15 (layer 3)
// and a solid cube at 5 (layer 0), made in that order so the nearest is not the first.
class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cube("Far", {15, 0, 0}, 3);
        auto& ball = world.Create("Ball");
        ball.transform().SetPosition({10, 0, 0});
        ball.SetLayer(3);
        auto& sphere = ball.AddComponent<host::SphereCollider>();
        sphere.radius = 0.5f;
        sphere.isTrigger = true;
        Cube("Near", {5, 0, 0}, 0);
        world.Step(1, 0.02f);
    }
    host::GameObject& Cube(const std::string& name, glm::vec3 at, int layer) {
        auto& go = world.Create(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        go.AddComponent<host::BoxCollider>();
        return go;
    }
    host::PhysicsWorld& physics() { return world.engine.Get<host::PhysicsWorld>(); }
    // The name of what the ray hits, or "" for nothing.
    std::string Hit(glm::vec3 origin, glm::vec3 direction, float length, std::uint32_t mask, bool triggers,
                    host::RaycastHit* out = nullptr) {
        host::RaycastHit hit;
        if (!physics().Raycast(origin, direction, length, mask, hit, triggers)) return "";
        if (out) *out = hit;
        return hit.collider->name();
    }

    test::TestWorld world;
};

TEST_F(RaycastTest, NearestHitWithinMaskLengthAndTriggerChoice) {
    const float inf = host::PhysicsWorld::kNoLimit;
    const std::uint32_t all = host::PhysicsWorld::kAllLayers;
    struct Case {
        const char* name;
        std::uint32_t mask;
        float length;
        bool triggers;
        std::string hit;
        float distance;
    };
    const Case cases[] = {
        {"everything", all, inf, true, "Near", 4.5f},
        {"layer 3 only", 1u << 3, inf, true, "Ball", 9.5f},
        {"layer 3 without triggers", 1u << 3, inf, false, "Far", 14.5f},
        {"too short", all, 4.4f, true, "", 0},
        {"exactly long enough", all, 4.5f, true, "Near", 4.5f},
        {"empty mask", 0, inf, true, "", 0},
        {"other layers", ~((1u << 0) | (1u << 3)), inf, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::RaycastHit hit;
        EXPECT_EQ(Hit({0, 0, 0}, {2, 0, 0}, c.length, c.mask, c.triggers, &hit), c.hit);
        if (c.hit.empty()) continue;
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        EXPECT_FLOAT_EQ(hit.point.x, c.distance);
        EXPECT_FLOAT_EQ(hit.normal.x, -1);
    }
}

TEST_F(RaycastTest, RaycastAllListsNearestFirst) {
    std::vector<host::RaycastHit> hits = physics().RaycastAll({0, 0, 0}, {1, 0, 0});
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Ball", "Far"}));
    EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {1, 0, 0}, 12, host::PhysicsWorld::kAllLayers, false).size(), 1u);
}

TEST_F(RaycastTest, RayReadsCurrentPlacementsAndSkipsWhatItStartsIn) {
    const std::uint32_t all = host::PhysicsWorld::kAllLayers;
    // Starting inside the near cube, the ray passes out of it to the ball.
    EXPECT_EQ(Hit({5, 0, 0}, {1, 0, 0}, 100, all, true), "Ball");
    // Moved since the last step: the ray sees where it is now.
    world.scene.Find("Near")->transform().SetPosition({5, 3, 0});
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, all, true), "Ball");
    EXPECT_EQ(Hit({0, 3, 0}, {1, 0, 0}, 100, all, true), "Near");
    // A disabled collider is not there.
    world.scene.Find("Ball")->GetComponent<host::Collider>()->SetEnabled(false);
    EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, all, true), "Far");
    // No direction, no hit.
    EXPECT_EQ(Hit({0, 0, 0}, {0, 0, 0}, 100, all, true), "");
}

TEST_F(RaycastTest, TurnedBoxIsHitOnTheFaceTheRayMeets) {
    // A 2-unit cube turned 45 degrees about z at (0, -10): a diamond with corners 1.414 out.
    host::GameObject& diamond = Cube("Diamond", {0, -10, 0}, 0);
    diamond.transform().SetLocalScale({2, 2, 2});
    diamond.transform().SetEulerAngles({0, 0, 45});
    host::RaycastHit hit;
    ASSERT_EQ(Hit({-5, -9.5f, 0}, {1, 0, 0}, 100, host::PhysicsWorld::kAllLayers, true, &hit), "Diamond");
    // The upper-left edge runs from (-1.414, 0) to (0, 1.414) about the centre.
    EXPECT_NEAR(hit.point.x, -1.41421f + 0.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5 - 1.41421f + 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -0.70711f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 0.70711f, 1e-4f);
    // Beside the corner the ray misses, though it crosses the diamond's bounds: its line
    // passes (-1.3, 1.3) from the centre. A line through (-0.6, 0.6) meets the diamond.
    EXPECT_EQ(Hit({-5, -12.4f, 0}, {1, 1, 0}, 100, host::PhysicsWorld::kAllLayers, true), "");
    EXPECT_EQ(Hit({-5, -13.8f, 0}, {1, 1, 0}, 100, host::PhysicsWorld::kAllLayers, true), "Diamond");
}

}  // namespace

namespace {

// After a step, each change below leaves the shape the step placed stale: the ray must see
// the collider where it is now, not where the step left it.
TEST_F(RaycastTest, ChangesSinceTheStepAreSeenWithoutAnotherStep) {
    const std::uint32_t all = host::PhysicsWorld::kAllLayers;
    struct Case {
        const char* name;
        void (*change)(test::TestWorld& world, host::GameObject& near, host::GameObject& holder);
    } cases[] = {
        {"its size", [](test::TestWorld&, host::GameObject& near, host::GameObject&) {
             near.GetComponent<host::BoxCollider>()->size = {1, 7, 1};
         }},
        {"its centre", [](test::TestWorld&, host::GameObject& near, host::GameObject&) {
             near.GetComponent<host::BoxCollider>()->center = {0, 3, 0};
         }},
        {"its parent's place", [](test::TestWorld& world, host::GameObject& near, host::GameObject& holder) {
             near.transform().SetParent(&holder.transform());
             // A step sees it under the holder; then only the holder moves.
             world.Step(1, 0.02f);
             holder.transform().SetPosition({0, 3, 0});
         }},
        {"its parent", [](test::TestWorld&, host::GameObject& near, host::GameObject& holder) {
             holder.transform().SetPosition({0, 3, 0});
             near.transform().SetParent(&holder.transform(), false);
             near.transform().SetLocalPosition({5, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::GameObject& near = *world.scene.Find("Near");
        host::GameObject& holder = world.Create("Holder");
        ASSERT_EQ(Hit({0, 3, 0}, {1, 0, 0}, 100, all, true), "");
        c.change(world, near, holder);
        EXPECT_EQ(Hit({0, 3, 0}, {1, 0, 0}, 100, all, true), "Near");
        EXPECT_EQ(physics().RaycastAll({0, 3, 0}, {1, 0, 0}).size(), 1u);
        // Put back for the next case, and stepped: the step's shape serves again.
        near.transform().SetParent(nullptr);
        near.transform().SetPosition({5, 0, 0});
        near.GetComponent<host::BoxCollider>()->size = {1, 1, 1};
        near.GetComponent<host::BoxCollider>()->center = {0, 0, 0};
        host::DestroyImmediate(holder);
        world.Step(1, 0.02f);
        EXPECT_EQ(Hit({0, 3, 0}, {1, 0, 0}, 100, all, true), "");
        EXPECT_EQ(Hit({0, 0, 0}, {1, 0, 0}, 100, all, true), "Near");
    }
}

}  // namespace
