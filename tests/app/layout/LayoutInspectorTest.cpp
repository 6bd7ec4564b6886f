/*
 * Builds small interfaces with deliberate layout faults and checks that the inspector reports each
 * fault on the right element and leaves sound elements alone. The helpers place boxes in a test
 * world; Inspect then steps that world and collects the findings, and For picks out those of one
 * element by its path. Faults are matched by a few words of the message, so the rest of the
 * wording is free to change. The last test runs the inspector over the game's own screens instead.
 */
#include "app/layout/LayoutInspector.hpp"

#include "host/ui/Button.hpp"
#include "host/ui/GridLayoutGroup.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/Text.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 1080x1920 screen: one pixel per reference unit, positions from the screen's centre.
class LayoutInspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(atlas.Load(app::GlyphAtlas::kDefaultFont, error)) << error;
    }
    host::RectTransform& Button(const std::string& name, host::Component& parent, glm::vec2 at, glm::vec2 size) {
        host::RectTransform& rt = world.MakeBox(name, parent, at, size);
        rt.gameObject().AddComponent<host::Button>();
        return rt;
    }
    host::Text& Label(const std::string& name, host::Component& parent, glm::vec2 at, glm::vec2 size,
                      const char* text, int fontSize) {
        host::Text& label = world.MakeBox(name, parent, at, size, false).gameObject().AddComponent<host::Text>();
        label.SetText(text);
        label.FontSize = fontSize;
        return label;
    }
    std::vector<app::LayoutFinding> Inspect() {
        // The step comes before the inspection so that the boxes just added are part of a world
        // that has run a frame.
        world.Step();
        std::vector<app::LayoutFinding> out;
        app::LayoutInspector(atlas).InspectShown(world.engine, "1080x1920", "screen", "en", out);
        return out;
    }
    // The problems found for one element, by the path under the canvas.
    static std::vector<std::string> For(const std::vector<app::LayoutFinding>& found, const std::string& element) {
        std::vector<std::string> problems;
        for (const app::LayoutFinding& f : found)
            if (f.element == "Canvas/" + element) problems.push_back(f.problem);
        return problems;
    }
    static bool Has(const std::vector<std::string>& problems, const std::string& words) {
        for (const std::string& p : problems)
            if (p.find(words) != std::string::npos) return true;
        return false;
    }

    test::UiWorld world{1080, 1920};
    host::Canvas& canvas = world.MakeCanvas();
    app::GlyphAtlas atlas;
};

struct FaultCase {
    const char* element;
    const char* words;  // in the problem, empty: no problem at all
};

TEST_F(LayoutInspectorTest, FindsWhatAPlayerWouldSeeAsBroken) {
    Button("Fine", canvas, {0, 0}, {300, 140});
    Label("Caption", *canvas.transform().Find("Fine")->GetComponent<host::RectTransform>(), {0, 0}, {280, 120}, "PLAY",
          56);
    // The box is centred at -500 and 120 wide, so its left side lies at -560, while the screen
    // ends at -540.
    Button("AtTheEdge", canvas, {-500, 800}, {120, 120});  // 20 units from the left edge
    Button("First", canvas, {-200, -300}, {300, 140});
    // First spans -350 to -50 and Second -150 to 150, so they share the 100 units from -150 to
    // -50. The pair is reported once, on the later control, which is why First is expected to have
    // no problem.
    Button("Second", canvas, {0, -300}, {300, 140});  // 100 units over the first
    Label("Long", canvas, {0, 400}, {200, 60}, "A SENTENCE FAR TOO LONG FOR ITS SMALL BOX", 50);
    host::RectTransform& narrow = Button("Narrow", canvas, {0, 600}, {160, 120});
    // The label reaches 300 units to each side of the centre, the button only 80.
    Label("Wide", narrow, {0, 0}, {600, 120}, "CONTINUE", 56);  // its rectangle reaches past the button
    host::RectTransform& panel = world.MakeBox("Panel", canvas, {0, -600}, {600, 300}, false);
    panel.gameObject().AddComponent<host::Image>().Sprite = "panel";
    world.MakeBox("Inside", panel, {0, 0}, {200, 100}).gameObject().AddComponent<host::Image>();
    // This box spans 150 to 350 inside a panel that ends at 300, so 50 units stick out; Inside
    // spans -100 to 100 and fits.
    world.MakeBox("Outside", panel, {250, 0}, {200, 100}).gameObject().AddComponent<host::Image>();
    host::RectTransform& grid = world.MakeBox("Grid", canvas, {0, 200}, {900, 100}, false);
    grid.gameObject().AddComponent<host::GridLayoutGroup>().CellSize = {200, 100};
    // A single cell of 200 units in a grid 900 wide leaves 700 units spare, enough for an
    // off-centre row to be noticed.
    world.MakeRect("Cell", grid, {0, 1}, {0, 1}, {0, 0}, {200, 100}, false);

    const std::vector<app::LayoutFinding> found = Inspect();
    for (const FaultCase c : {FaultCase{"Fine", ""}, FaultCase{"Fine/Caption", ""}, FaultCase{"AtTheEdge", "safe area"},
                              FaultCase{"First", ""}, FaultCase{"Second", "overlaps Canvas/First"},
                              FaultCase{"Long", "does not fit"}, FaultCase{"Narrow/Wide", "outside its button"},
                              FaultCase{"Panel/Inside", ""}, FaultCase{"Panel/Outside", "out of its panel"},
                              FaultCase{"Grid", "not centred"}}) {
        const std::vector<std::string> problems = For(found, c.element);
        if (std::string(c.words).empty()) {
            // The message is built even when the list is empty, so the first problem is read only
            // after checking that there is one.
            EXPECT_TRUE(problems.empty()) << c.element << ": " << (problems.empty() ? "" : problems[0]);
        } else {
            EXPECT_TRUE(Has(problems, c.words)) << c.element << " should have: " << c.words;
        }
    }
}

// What a pop-up's veil covers is out of reach, so it is not checked; the veil itself must
// cover the whole screen.
TEST_F(LayoutInspectorTest, ControlsBehindAVeilAreLeftAloneAndTheVeilMustCoverTheScreen) {
    // The same place and size that is reported as outside the safe area in the test above; here
    // the veil is what keeps it out of the findings.
    Button("Behind", canvas, {-500, 800}, {120, 120});
    // Anchors from (0, 0) to (1, 1) with no extra size stretch the veil over the whole canvas,
    // unlike the fixed 800x800 of SmallVeil on a 1080x1920 screen.
    host::RectTransform& veil = world.MakeRect("Veil", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    veil.gameObject().AddComponent<host::Popup>().Panel = &world.MakeBox("Panel", veil, {0, 0}, {600, 600}, false);
    host::RectTransform& small = world.MakeBox("SmallVeil", canvas, {0, 0}, {800, 800});
    small.gameObject().AddComponent<host::Popup>().Panel = &world.MakeBox("Panel", small, {0, 0}, {600, 600}, false);
    host::RectTransform& whole = world.MakeRect("NoPanel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    whole.gameObject().AddComponent<host::Popup>();

    const std::vector<app::LayoutFinding> found = Inspect();
    EXPECT_TRUE(For(found, "Behind").empty());
    EXPECT_TRUE(For(found, "Veil").empty());
    EXPECT_TRUE(Has(For(found, "SmallVeil"), "veil does not cover"));
    EXPECT_TRUE(Has(For(found, "NoPanel"), "names no Panel"));
}

// Every screen of the game, at every phone shape and in every language.
TEST_F(LayoutInspectorTest, EveryScreenLaysOutCleanlyAtEveryShape) {
    app::LayoutInspector inspector(atlas);
    for (const app::ScreenShape& shape : app::kScreenShapes) {
        const std::vector<app::LayoutFinding> found = inspector.InspectGame(shape);
        // A failed EXPECT does not end the loop, so one run reports the faults of all shapes.
        EXPECT_TRUE(found.empty()) << app::LayoutInspector::Report(found, 1);
    }
}

}  // namespace
