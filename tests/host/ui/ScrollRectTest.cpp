#include "host/ui/ScrollRect.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using host::ScrollRect;

// A 600x400 view at the centre of a 1080x1920 screen (one pixel per unit) with a strip
// 2000 units wide whose left edge starts at the view's left edge: 1400 units can scroll.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() : world(1080, 1920), canvas(world.MakeCanvas()) {
        host::RectTransform& view = world.MakeBox("View", canvas, {0, 0}, {600, 400});
        content = &world.MakeRect("Content", view, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2000, 400}, false);
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->Content = content;
        scroll->Vertical = false;
    }

    float x() const { return content->anchoredPosition().x; }

    // Drags from the centre by dx pixels over `frames` frames and lets go.
    void Fling(float dx, int frames, int id = 0) {
        world.DragTo(centre, centre + glm::vec2(dx, 0), frames, id);
        world.Up(centre + glm::vec2(dx, 0), id);
        world.Step();
    }

    test::UiWorld world;
    host::Canvas& canvas;
    host::RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    const glm::vec2 centre{540, 960};
};

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaCoastsToAStop) {
    world.DragTo(centre, centre - glm::vec2(300, 0), 6);
    EXPECT_FLOAT_EQ(x(), -300);  // the content follows the finger exactly
    EXPECT_EQ(content->anchoredPosition().y, 0);
    world.Up(centre - glm::vec2(300, 0));
    world.Step();
    EXPECT_LT(scroll->velocity().x, -1000);  // 50 px a frame at 60 frames a second, smoothed

    float before = x();
    world.Run(0.5f);
    EXPECT_LT(x(), before);
    world.Run(5.0f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
    float rest = x();
    world.Run(0.5f);
    EXPECT_EQ(x(), rest);
    EXPECT_LT(rest, -600);
    EXPECT_GE(rest, -1400);
}

TEST_F(ScrollRectTest, DecelerationRateSetsHowFarItCoasts) {
    auto coast = [&](float rate) {
        content->SetAnchoredPosition({-200, 0});
        scroll->StopMovement();
        scroll->DecelerationRate = rate;
        Fling(-300, 6);
        float released = x();
        world.Run(5.0f);
        EXPECT_EQ(scroll->velocity(), glm::vec2(0));
        return released - x();
    };
    float usual = coast(0.135f);
    float tiny = coast(0.0001f);  // what the level map uses: it stops almost at once
    EXPECT_GT(usual, 300);
    EXPECT_GT(tiny, 0);
    EXPECT_LT(tiny, usual / 4);
}

TEST_F(ScrollRectTest, ElasticPullPastTheEdgeSpringsBack) {
    world.DragTo(centre, centre + glm::vec2(200, 0), 4);  // pull the left edge into the view
    float pulled = x();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200);  // rubber band: less than the finger moved
    world.Up(centre + glm::vec2(200, 0));
    world.Step();
    world.Run(1.0f);
    EXPECT_NEAR(x(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
    world.Run(0.5f);
    EXPECT_NEAR(x(), 0, 0.5f);
    EXPECT_GE(x(), 0);  // no overshoot past the edge
}

TEST_F(ScrollRectTest, ClampedNeverLeavesItsBounds) {
    scroll->Movement = ScrollRect::MovementType::Clamped;
    world.DragTo(centre, centre + glm::vec2(200, 0), 4);
    EXPECT_EQ(x(), 0);
    world.Up(centre + glm::vec2(200, 0));
    world.Step();

    Fling(-500, 2);  // hard: would coast far past the right end
    world.Run(3.0f);
    EXPECT_FLOAT_EQ(x(), -1400);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
}

TEST_F(ScrollRectTest, NormalizedPositionAndValueChanged) {
    glm::vec2 reported(-1);
    scroll->onValueChanged = [&](glm::vec2 p) { reported = p; };
    scroll->SetNormalizedPosition({0.5f, 0});
    EXPECT_FLOAT_EQ(x(), -700);
    EXPECT_FLOAT_EQ(reported.x, 0.5f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.5f);
    content->SetAnchoredPosition({-1400, 0});
    world.Step();
    EXPECT_FLOAT_EQ(reported.x, 1.0f);
}

TEST_F(ScrollRectTest, SecondFingerIsIgnoredWhileTheFirstDrags) {
    world.DragTo(centre, centre - glm::vec2(100, 0), 2, 0);
    world.Down(centre + glm::vec2(100, 50), 1);
    world.Step();
    for (int i = 1; i <= 4; ++i) {
        world.MoveTo(centre + glm::vec2(100 + 50 * i, 50), 1);  // finger 1 swipes right
        world.Step();
    }
    EXPECT_FLOAT_EQ(x(), -100);
    world.MoveTo(centre - glm::vec2(150, 0), 0);
    world.Step();
    EXPECT_FLOAT_EQ(x(), -150);
}

TEST_F(ScrollRectTest, ATouchStopsTheCoasting) {
    Fling(-300, 6);
    world.Run(0.1f);
    ASSERT_NE(scroll->velocity(), glm::vec2(0));
    world.Down(centre);
    world.Step();
    float held = x();
    world.Run(0.5f);
    EXPECT_EQ(x(), held);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
}

}  // namespace

namespace {

struct ClipCase {
    float scrolled;  // content x
    float screenX;   // where the pointer goes
    bool hitsItem;
};

// An item of the strip 700 units from its left edge: at screen x 940, outside the view
// (240 to 840) until the strip has scrolled at least 100 units left.
TEST_F(ScrollRectTest, AnItemScrolledOutOfTheViewCannotBeHit) {
    host::RectTransform& item = world.MakeRect("Item", *content, {0, 0.5f}, {0, 0.5f}, {700, 0}, {100, 100});
    for (const ClipCase c : {ClipCase{0, 940, false}, ClipCase{0, 1000, false}, ClipCase{-200, 740, true},
                             ClipCase{-90, 845, false}, ClipCase{-110, 835, true}}) {
        content->SetAnchoredPosition({c.scrolled, 0});
        world.events().UpdateLayout();
        host::GameObject* hit = world.events().Raycast({c.screenX, 960});
        EXPECT_EQ(hit == &item.gameObject(), c.hitsItem) << "scrolled " << c.scrolled << " at " << c.screenX;
    }
}

}  // namespace
