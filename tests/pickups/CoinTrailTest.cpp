#include "pickups/CoinTrail.hpp"

#include "host/render/Camera.hpp"
#include "host/ui/RectTransform.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 1080x1920 screen with a camera looking down at the origin, a full-screen trail with
// three coin icons and the counter's icon near the top right corner.
class CoinTrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::GameObject& eye = world.Create("Camera");
        eye.transform().SetPosition({0, 30, 0});
        eye.transform().LookAt(glm::vec3(0), glm::vec3(1, 0, 0));
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<host::Camera>();
        host::Canvas& canvas = world.MakeCanvas();
        target = &world.MakeBox("CoinIcon", canvas, {400, 850}, {70, 70});
        host::GameObject& go = world.scene.CreateDormant("Trail", &canvas.transform());
        host::RectTransform& rt = go.AddComponent<host::RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        trail = &go.AddComponent<game::CoinTrail>();
        for (int i = 0; i < 3; ++i) trail->Coins.push_back(&world.MakeBox("Coin", rt, {0, 0}, {70, 70}, false));
        trail->Target = target;
        world.scene.Awaken(go);
        world.Step();
    }
    static glm::vec2 Centre(const host::RectTransform& rt) {
        auto c = rt.GetWorldCorners();
        return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    }
    int Shown() const {
        int n = 0;
        for (const host::RectTransform* c : trail->Coins) n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    test::UiWorld world{1080, 1920};
    host::Camera* camera = nullptr;
    host::RectTransform* target = nullptr;
    game::CoinTrail* trail = nullptr;
};

TEST_F(CoinTrailTest, CollectedCoinsFlyFromWhereTheyWereToTheCounter) {
    const glm::vec3 coin(2, 0, 3);
    trail->Launch(coin, 5);  // three icons at most
    EXPECT_EQ(trail->flying(), 3);
    EXPECT_EQ(Shown(), 1);  // the others follow a moment later
    world.events().UpdateLayout();
    const glm::vec2 start = glm::vec2(camera->WorldToScreenPoint(coin));
    EXPECT_NEAR(glm::distance(Centre(*trail->Coins[0]), start), 0, 1.0f);

    const glm::vec2 goal = Centre(*target);
    float lastDistance = glm::distance(start, goal);
    for (int frame = 0; frame < 28; ++frame) {
        world.Step();
        world.events().UpdateLayout();
        const float d = glm::distance(Centre(*trail->Coins[0]), goal);
        EXPECT_LE(d, lastDistance + 1) << frame;  // always closer (the arc bows, the distance still falls)
        lastDistance = d;
    }
    EXPECT_EQ(Shown(), 3);
    EXPECT_LT(lastDistance, 40);
    EXPECT_LT(trail->Coins[0]->transform().localScale().x, 0.8f);

    trail->Launch(coin, 2);  // every icon is busy: nothing more flies
    EXPECT_EQ(trail->flying(), 3);
    world.Run(0.5f);
    EXPECT_EQ(trail->flying(), 0);
    EXPECT_EQ(Shown(), 0);

    trail->Launch(coin, 1);
    EXPECT_EQ(trail->flying(), 1);
}

}  // namespace
