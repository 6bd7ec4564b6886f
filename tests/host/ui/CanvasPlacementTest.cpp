/*
 * Checks that a child's position on the canvas is right even if the scaler's setting changes while
 * the scene is waking. The same layout is built with and without such a change, and a child pinned
 * to the top left corner is measured in world units.
 */
#include "host/ui/Canvas.hpp"
#include "host/ui/CanvasScaler.hpp"
#include "host/ui/RectTransform.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

namespace {

// Changes the canvas's scaler as it wakes, after the canvas and before the children.
class MatchHeightOnWake : public host::Behaviour {
public:
    void Awake() override { GetComponent<host::CanvasScaler>()->MatchWidthOrHeight = 1; }
};

TEST(CanvasPlacement, AScalerChangedWhileTheSceneWakesPlacesTheChildrenOnce) {
    for (bool change : {false, true}) {
        SCOPED_TRACE(change ? "the match changes on waking" : "no change");
        test::UiWorld world(1200, 1600);
        host::GameObject& canvas = world.scene.CreateDormant("Canvas");
        canvas.AddComponent<host::RectTransform>();
        canvas.AddComponent<host::Canvas>();
        canvas.AddComponent<host::CanvasScaler>().MatchWidthOrHeight = 0.5f;
        // Must be added after the scaler, which its Awake looks up on the same object, and before
        // the scene wakes.
        if (change) canvas.AddComponent<MatchHeightOnWake>();
        host::GameObject& corner = world.scene.CreateDormant("Corner", &canvas.transform());
        auto& rt = corner.AddComponent<host::RectTransform>();
        // Both anchors and the pivot sit at the parent's top left, so the anchored position is
        // simply the offset of the child's own top left corner: 60 units right and 60 down.
        rt.SetAnchorMin({0, 1});
        rt.SetAnchorMax({0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({100, 100});
        rt.SetAnchoredPosition({60, -60});
        world.scene.Awaken(canvas);
        world.Step();
        world.Step();
        const float scale = canvas.GetComponent<host::Canvas>()->scaleFactor();
        const glm::vec3 topLeft = rt.GetWorldCorners()[1];
        // Expects the offset to be scaled exactly once by the final factor. Reading that factor
        // from the canvas lets the same check serve both runs. World y grows upwards from the
        // bottom, so the top edge is at 1600.
        EXPECT_NEAR(topLeft.x, 60 * scale, 0.01f);
        EXPECT_NEAR(topLeft.y, 1600 - 60 * scale, 0.01f);
    }
}

}  // namespace
