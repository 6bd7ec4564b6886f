/*
 * Checks that interface components take their settings while dormant and act on them once woken.
 * Objects come from CreateDormant, get components and values, and are then passed to Awaken; the
 * checks look at the resulting rectangle, at raycast hits or at the engine's log. The last test
 * instead looks up component names in the registry.
 */
#include "host/core/Registry.hpp"
#include "host/ui/Button.hpp"
#include "support/ScriptedFields.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

namespace {

// What the scene loader does: build dormant objects, bind their fields, then wake them.
TEST(UiLoading, BoundRectFieldsPlaceTheElementWhenItWakes) {
    test::UiWorld world(540, 960);
    host::GameObject& root = world.scene.CreateDormant("Canvas");
    root.AddComponent<host::RectTransform>();
    root.AddComponent<host::CanvasScaler>().MatchWidthOrHeight = 0.5f;
    root.AddComponent<host::Canvas>();
    host::GameObject& badge = world.scene.CreateDormant("Badge", &root.transform());
    auto& rt = badge.AddComponent<host::RectTransform>();
    badge.AddComponent<host::Graphic>();

    test::ScriptedFields data;
    data.values = {{"AnchorMin", glm::vec2(1, 0)}, {"AnchorMax", glm::vec2(1, 0)}, {"Pivot", glm::vec2(1, 0)},
                   {"SizeDelta", glm::vec2(200, 120)}, {"AnchoredPosition", glm::vec2(-60, 60)}};
    rt.Bind(data);
    // Called on the root alone; the badge is its child and has to wake with it for the raycast
    // below to find it.
    world.scene.Awaken(root);

    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-60, 60));
    // The pivot is the bottom right corner, so the left edge is the position less the width: -60 -
    // 200 = -260.
    EXPECT_EQ(rt.offsetMin(), glm::vec2(-260, 60));
    // Bottom right corner of the screen, 60 units in, at half scale.
    EXPECT_EQ(world.events().Raycast({540 - 31, 31}), &badge);
    // The badge's right edge is at 540 - 60 * 0.5 = 510 pixels, so 509 hits and 511 misses.
    EXPECT_EQ(world.events().Raycast({540 - 29, 31}), nullptr);

    // Binding a live element again keeps it where it is.
    test::ScriptedFields nothing;
    rt.Bind(nothing);
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-60, 60));
}

TEST(UiLoading, PlacingASpawnedCopyBeforeItWakesSticks) {
    test::UiWorld world(1080, 1920);
    host::Canvas& canvas = world.MakeCanvas();
    host::GameObject& copy = world.scene.CreateDormant("Card", &canvas.transform());
    auto& rt = copy.AddComponent<host::RectTransform>();
    rt.SetAnchoredPosition({340, 20});
    // Read before waking as well, since the value must hold while the copy is still dormant.
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(340, 20));
    world.scene.Awaken(copy);
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(340, 20));
    EXPECT_EQ(rt.transform().localPosition(), glm::vec3(340, 20, 0));
}

TEST(UiLoading, ButtonRecordsResolveWhenTheButtonWakes) {
    test::UiWorld world;
    host::GameObject& root = world.scene.CreateDormant("Menu");
    auto& button = root.AddComponent<host::Button>();
    // The record is added before waking because that is when it is resolved: the message is
    // expected without a click.
    button.OnClick.push_back({&root, "Popup", "Close"});  // no Popup on the menu
    world.scene.Awaken(root);
    EXPECT_TRUE(world.engine.log().Contains("Button 'Menu': OnClick[0] target 'Menu' has no Popup component"));
}

TEST(UiLoading, EveryInterfaceTypeIsRegistered) {
    for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "Graphic", "Text", "Image", "RawImage",
                             "Button", "ScrollRect", "GridLayoutGroup", "Popup", "AnimatedButton", "TintedButton"}) {
        // Names the missing type when a lookup fails. A new interface type is covered only once it
        // is added to the list.
        SCOPED_TRACE(name);
        EXPECT_NE(host::ComponentRegistry::Find(name), nullptr);
    }
}

}  // namespace
