/*
 * Checks how canvas scale, anchors, offsets and draw order decide where an element lies on screen
 * and which one a pointer hits. The tests build canvases and boxes in a UiWorld, then compare
 * rectangles in canvas units or corners in pixels, and many of them ask the event system's Raycast
 * what is at a pixel. Units become pixels through the canvas scale factor, so expected pixel
 * values are unit distances times that factor. Several tests change a field or the hierarchy and
 * raycast again with no step between, so those changes have to show at once.
 */
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using host::RectTransform;

struct ScreenCase {
    int width, height;
    // For 540x960 this is sqrt(0.5 * 0.5) = 0.5, which makes the canvas 1080x1920 units.
    float expectedScale;  // sqrt(w/1080 * h/1920) for a half-way match
};

class LayoutOnScreens : public ::testing::TestWithParam<ScreenCase> {};

// An element anchored in the top right corner, and one stretched with 60-unit margins,
// land where the scale factor puts them, and only their own area is hit.
TEST_P(LayoutOnScreens, AnchorsAndScalerPlaceTheHitArea) {
    ScreenCase sc = GetParam();
    test::UiWorld world(sc.width, sc.height);
    host::Canvas& canvas = world.MakeCanvas();
    const float s = sc.expectedScale;
    EXPECT_NEAR(canvas.scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(canvas.size().x, sc.width / s, 1e-2f);
    EXPECT_NEAR(canvas.size().y, sc.height / s, 1e-2f);

    // With the anchors stretched over the canvas, a size of -120 means 120 units less than the
    // canvas each way, 60 on each side.
    RectTransform& panel = world.MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {-120, -120});
    // Made after the panel, which it partly overlaps, so it draws later and wins the raycast where
    // both lie.
    RectTransform& corner = world.MakeRect("Corner", canvas, {1, 1}, {1, 1}, {0, 0}, {200, 100});
    corner.SetPivot({1, 1});
    // Anchors and pivot are both the top right corner, so this is the gap from the canvas corner
    // to the element's own: 20 units left, 30 down.
    corner.SetAnchoredPosition({-20, -30});

    const float w = static_cast<float>(sc.width), h = static_cast<float>(sc.height);
    // At 540x960 the maximum is (530, 945) and the minimum (430, 895).
    const glm::vec2 cornerMax(w - 20 * s, h - 30 * s);
    const glm::vec2 cornerMin = cornerMax - glm::vec2(200, 100) * s;
    auto corners = corner.GetWorldCorners();
    // Corner 0 is the bottom left, corner 2 the top right.
    EXPECT_NEAR(corners[0].x, cornerMin.x, 1e-2f);
    EXPECT_NEAR(corners[0].y, cornerMin.y, 1e-2f);
    EXPECT_NEAR(corners[2].x, cornerMax.x, 1e-2f);
    EXPECT_NEAR(corners[2].y, cornerMax.y, 1e-2f);

    host::EventSystem& events = world.events();
    // Half a pixel inside an edge must hit and two pixels outside must miss, which pins the edges
    // without testing exactly on them.
    const glm::vec2 in(0.5f, 0.5f), out(2, 2);
    EXPECT_EQ(events.Raycast(cornerMax - in), &corner.gameObject());
    EXPECT_EQ(events.Raycast(cornerMin + in), &corner.gameObject());
    EXPECT_EQ(events.Raycast(cornerMin - out), &panel.gameObject());  // the panel is under it
    EXPECT_EQ(events.Raycast({cornerMax.x + out.x, cornerMax.y - 1}), nullptr);  // inside the right margin

    const float margin = 60 * s;
    EXPECT_EQ(events.Raycast({margin + in.x, margin + in.y}), &panel.gameObject());
    EXPECT_EQ(events.Raycast({margin - out.x, h / 2}), nullptr);
    EXPECT_EQ(events.Raycast({w - margin - in.x, margin + in.y}), &panel.gameObject());
    EXPECT_NEAR(panel.rect().size.x, canvas.size().x - 120, 1e-2f);
    EXPECT_EQ(panel.offsetMin(), glm::vec2(60, 60));
    EXPECT_EQ(panel.offsetMax(), glm::vec2(-60, -60));
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreens,
                         ::testing::Values(ScreenCase{1080, 2340, std::sqrt(2340.0f / 1920.0f)},
                                           ScreenCase{540, 960, 0.5f}));

TEST(Layout, ScalerMatchBlendsLogarithmically) {
    test::UiWorld world(1080, 2340);
    host::Canvas& canvas = world.MakeCanvas("Canvas", 0.0f);
    auto& scaler = *canvas.GetComponent<host::CanvasScaler>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);  // width matched
    scaler.MatchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2340.0f / 1920.0f);
    scaler.MatchWidthOrHeight = 0.4f;
    // The blend is a power: 1.21875^0.4 is about 1.0823, where a linear blend would give 1.0875,
    // far outside the tolerance.
    EXPECT_NEAR(canvas.scaleFactor(), std::pow(2340.0f / 1920.0f, 0.4f), 1e-6f);
    // With the scaler off, one unit is one pixel again.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST(Layout, ZeroScaleHasNoHitArea) {
    test::UiWorld world(540, 960);
    host::Canvas& canvas = world.MakeCanvas();
    RectTransform& popup = world.MakeBox("Popup", canvas, {0, 0}, {600, 600});
    RectTransform& button = world.MakeBox("Button", popup, {0, 0}, {200, 200});
    const glm::vec2 centre(270, 480);
    EXPECT_EQ(world.events().Raycast(centre), &button.gameObject());

    // Only the pop-up is scaled, yet its button must vanish from the raycast with it.
    popup.transform().SetLocalScale(glm::vec3(0));
    EXPECT_EQ(world.events().Raycast(centre), nullptr);
    popup.transform().SetLocalScale(glm::vec3(0.5f));
    // The button is 200 units * 0.5 (the pop-up) * 0.5 (the canvas) = 50 pixels wide.
    EXPECT_EQ(world.events().Raycast(centre + glm::vec2(20, 0)), &button.gameObject());
    // The pop-up is now 600 * 0.5 * 0.5 = 150 pixels wide and reaches 75 from the centre, so 60 is
    // past the button's 25 but still on the pop-up.
    EXPECT_EQ(world.events().Raycast(centre + glm::vec2(60, 0)), &popup.gameObject());
}

TEST(Layout, TopmostIsHigherSortingOrderThenLaterInDrawOrder) {
    test::UiWorld world(540, 960);
    // Created before the back canvas, so when its veil wins below, that comes from the sorting
    // order and not from being made later.
    host::Canvas& front = world.MakeCanvas("Front", 0.5f, 5);
    host::Canvas& back = world.MakeCanvas("Back", 0.5f, 0);
    RectTransform& a = world.MakeBox("A", back, {0, 0}, {300, 300});
    RectTransform& b = world.MakeBox("B", back, {0, 0}, {300, 300});
    const glm::vec2 centre(270, 480);
    host::EventSystem& events = world.events();
    EXPECT_EQ(events.Raycast(centre), &b.gameObject());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(events.Raycast(centre), &a.gameObject());

    // A child draws after its parent.
    RectTransform& child = world.MakeBox("Child", b, {0, 0}, {50, 50});
    // Puts b after a again; the child, drawn after b, is then topmost.
    a.transform().SetAsFirstSibling();
    EXPECT_EQ(events.Raycast(centre), &child.gameObject());

    RectTransform& veil = world.MakeRect("Veil", front, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    EXPECT_EQ(events.Raycast(centre), &veil.gameObject());

    // What is not a live raycast target lets the pointer through.
    veil.GetComponent<host::Graphic>()->RaycastTarget = false;
    // From here each line takes out the current topmost element by another means, and the hit
    // falls to the next below.
    EXPECT_EQ(events.Raycast(centre), &child.gameObject());
    child.GetComponent<host::Graphic>()->SetEnabled(false);
    EXPECT_EQ(events.Raycast(centre), &b.gameObject());
    b.gameObject().SetActive(false);
    EXPECT_EQ(events.Raycast(centre), &a.gameObject());
    back.SetEnabled(false);
    EXPECT_EQ(events.Raycast(centre), nullptr);
}

TEST(Layout, ChildrenKeepAnchoredPositionsWhenTheScreenChanges) {
    test::UiWorld world(540, 960);
    host::Canvas& canvas = world.MakeCanvas();
    RectTransform& bar = world.MakeRect("Bar", canvas, {0, 1}, {1, 1}, {0, -50}, {-40, 100});
    RectTransform& icon = world.MakeRect("Icon", bar, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {40, 40});
    // Lays everything out at the old size first, so the new screen has to move elements that were
    // already placed.
    world.Step();

    world.SetScreen(1080, 2340);
    world.Step();
    const glm::vec2 size = canvas.size();
    EXPECT_EQ(bar.anchoredPosition(), glm::vec2(0, -50));
    EXPECT_NEAR(bar.rect().size.x, size.x - 40, 1e-3f);
    EXPECT_NEAR(icon.anchoredPosition().x, -30, 1e-3f);
    // The bar's right edge is half its width from its centre, and the icon's centre sits 30 units
    // inside it.
    EXPECT_NEAR(icon.transform().localPosition().x, (size.x - 40) / 2 - 30, 1e-3f);
    auto corners = icon.GetWorldCorners();
    const float s = canvas.scaleFactor();
    // The bar ends 20 units from the screen edge, and the icon's right edge is 30 - 20 = 10 units
    // inside the bar.
    EXPECT_NEAR(corners[2].x, 1080 - 20 * s - 10 * s, 1e-2f);
}

TEST(Layout, OffsetsMoveEdgesAndTheTransformStaysTheTruth) {
    test::UiWorld world(1080, 1920);
    host::Canvas& canvas = world.MakeCanvas();
    RectTransform& layout = world.MakeRect("Layout", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The tall-screen shift: both edges 100 units down, the size kept.
    layout.SetOffsetMax({layout.offsetMax().x, -100});
    // The line above lowered the top edge alone, leaving 1820 units of height; lowering the bottom
    // edge as much restores 1920.
    layout.SetOffsetMin({layout.offsetMin().x, -100});
    EXPECT_EQ(layout.rect().size, glm::vec2(1080, 1920));
    EXPECT_EQ(layout.anchoredPosition(), glm::vec2(0, -100));

    // Moving the Transform moves the element.
    RectTransform& card = world.MakeBox("Card", layout, {0, 0}, {100, 100});
    card.transform().SetLocalPosition({340, 0, 0});
    EXPECT_EQ(card.anchoredPosition(), glm::vec2(340, 0));
    // The scale is 1 here: 340 right of the screen centre, and 100 below it because the card's
    // parent was shifted down.
    EXPECT_EQ(world.events().Raycast({540 + 340, 960 - 100}), &card.gameObject());
}

}  // namespace
