/*
 * Checks how JSON fields become a rectangle's anchors, pivot, size and position when a preset name
 * and short pairs stand in for the long field names. Each test builds a fresh box, feeds it fields
 * through the JSON reader and compares the resulting getters, or the collected error strings, with
 * exact expectations. A table of cases drives the first test, while the other two look at an
 * unknown preset and at a copy made after the rectangle was changed in code.
 */
#include "host/core/Engine.hpp"
#include "host/data/AssetCatalog.hpp"
#include "host/data/JsonFieldReader.hpp"
#include "host/data/ObjectCopier.hpp"
#include "host/ui/RectTransform.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// One row of the table: the fields to read, then the five values expected afterwards. Values the
// JSON does not name are listed too, so a row also proves what the reader leaves alone:
// "bottom-right" by itself must keep the size 100 x 100 and the position 0, 0.
struct ShortFormCase {
    const char* json;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

// Defaults of a fresh rectangle: centre anchors and pivot, 100 x 100, at the anchor.
const ShortFormCase kCases[] = {
    {R"({"Anchor": "top-left", "Pos": [10, -20], "Size": [300, 100]})",
     {0, 1}, {0, 1}, {0, 1}, {300, 100}, {10, -20}},
    {R"({"Anchor": "bottom-right"})", {1, 0}, {1, 0}, {1, 0}, {100, 100}, {0, 0}},
    {R"({"Anchor": "stretch", "Size": [-40, -40]})", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
    {R"({"Anchor": "stretch-top", "Pos": [0, -8], "Size": [0, 120]})",
     {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, -8}},
    {R"({"Anchor": "stretch-left"})", {0, 0}, {0, 1}, {0, 0.5f}, {100, 100}, {0, 0}},
    // A pivot given next to the preset wins over the preset's own.
    {R"({"Anchor": "top", "Pivot": [0.5, 0.5], "Size": [50, 60]})",
     {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {50, 60}, {0, 0}},
    // The long form keeps working on its own.
    {R"({"AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0], "SizeDelta": [0, 50],
         "AnchoredPosition": [0, 5]})",
     {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 5}},
    {R"({"Anchor": "custom", "AnchorMin": [0.25, 0.25]})",
     {0.25f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}},
};

class RectShortForm : public ::testing::Test {
protected:
    RectShortForm() : scene(engine.CreateScene("Test")) {}

    // Adds a new box on every call, so the rows of the table never inherit values from one
    // another. The error list belongs to the caller, and "/c" becomes the path prefix seen in
    // messages such as "/c/Anchor".
    host::RectTransform& Read(const Json& fields, std::vector<std::string>& errors) {
        host::GameObject& go = scene.CreateObject("Box");
        host::RectTransform& rt = go.AddComponent<host::RectTransform>();
        std::vector<host::PendingReference> references;
        host::AssetCatalog catalog;
        host::JsonFieldReader reader("screen.json", catalog, errors, references);
        reader.Read(rt, fields, "/c");
        return rt;
    }

    // Has to stay declared before scene: members are built in declaration order, and scene is
    // bound by a call on engine.
    host::Engine engine;
    host::Scene& scene;
};

TEST_F(RectShortForm, PresetAndPairsSetAnchorsPivotPositionAndSize) {
    for (const ShortFormCase& c : kCases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        host::RectTransform& rt = Read(Json::parse(c.json), errors);
        EXPECT_THAT(errors, ::testing::IsEmpty());
        EXPECT_EQ(rt.anchorMin(), c.anchorMin);
        EXPECT_EQ(rt.anchorMax(), c.anchorMax);
        EXPECT_EQ(rt.pivot(), c.pivot);
        EXPECT_EQ(rt.sizeDelta(), c.sizeDelta);
        EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectShortForm, AnUnknownPresetNamesFileAndPath) {
    std::vector<std::string> errors;
    host::RectTransform& rt = Read(Json::parse(R"({"Anchor": "middle", "Size": [10, 10]})"), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::StartsWith("screen.json: /c/Anchor: unknown value \"middle\" (expected one of "
                                                 "top-left, top, top-right,"));
    // The rest is read, and the anchors stay as they were.
    EXPECT_EQ(rt.sizeDelta(), glm::vec2(10, 10));
    EXPECT_EQ(rt.anchorMin(), glm::vec2(0.5f));
}

TEST_F(RectShortForm, ACopyKeepsTheRectangleAPresetGave) {
    std::vector<std::string> errors;
    host::RectTransform& original = Read(Json::parse(R"({"Anchor": "top-right", "Pos": [-5, -6], "Size": [7, 8]})"),
                                         errors);
    original.SetAnchorMin({0.1f, 0.2f});  // changed after the load: the copy must not go back to the preset
    host::GameObject& copy = host::ObjectCopier(errors).Copy(original.gameObject(), nullptr);
    EXPECT_THAT(errors, ::testing::IsEmpty());
    const host::RectTransform& rt = *copy.GetComponent<host::RectTransform>();
    // Only the minimum anchor was altered, so it must differ from the preset's 1, 1, while the
    // maximum, pivot and size still match what was loaded.
    EXPECT_EQ(rt.anchorMin(), glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(rt.anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rt.pivot(), glm::vec2(1, 1));
    EXPECT_EQ(rt.sizeDelta(), glm::vec2(7, 8));
}

}  // namespace
