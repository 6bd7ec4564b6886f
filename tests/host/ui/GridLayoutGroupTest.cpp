/*
 * Checks where a grid group puts the children of a content rectangle, and that it leaves them
 * alone once switched off. The cases in GridCase feed one parameterised test: it builds a canvas,
 * a content box and its items, copies the case into the group's fields, runs a step and compares
 * item sizes and positions with the cells listed in the case. A separate test disables the group
 * after it has run once and moves a child by hand.
 */
#include "host/ui/GridLayoutGroup.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::GridLayoutGroup;

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // Columns or rows, as the constraint says. The Flexible case passes 0 and gets its columns
    // from the width: three need 3*100 + 2*10 = 320 of the padded 395, a fourth would need 430.
    int count;
    // Measured rightwards and downwards, in child order, so the list also fixes the fill order. It
    // needs five entries, one for each item left after the hidden one is dropped.
    std::vector<glm::vec2> cellTopLefts;  // per shown child, from the content's top left
    // Shifts the whole block of cells within the padded area. Two centred columns leave 395 - 210
    // = 185 spare, so the first starts at 5 + 92.5 = 97.5.
    GridLayoutGroup::Alignment alignment = GridLayoutGroup::Alignment::UpperLeft;
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

// Five shown children and one hidden one, cells 100x50 with 10x20 spacing, padding 5 left
// and 7 top, in a 400x300 content rectangle.
TEST_P(GridLayout, PlacesShownChildrenInCells) {
    const GridCase& c = GetParam();
    test::UiWorld world(1080, 1920);
    host::Canvas& canvas = world.MakeCanvas();
    host::RectTransform& content = world.MakeBox("Content", canvas, {0, 0}, {400, 300}, false);
    std::vector<host::RectTransform*> items;
    // Made 10x10, unlike the cells, so the size check below proves that the grid resized them.
    for (int i = 0; i < 6; ++i) items.push_back(&world.MakeBox("Item", content, {0, 0}, {10, 10}));
    items[2]->gameObject().SetActive(false);
    // Keeps index i in step with cellTopLefts, where the hidden child has no cell.
    items.erase(items.begin() + 2);

    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 50};
    grid.Spacing = {10, 20};
    grid.Padding = {5, 0, 7, 0};
    grid.StartCorner = c.corner;
    grid.StartAxis = c.axis;
    grid.ConstraintKind = c.constraint;
    grid.ConstraintCount = c.count;
    grid.ChildAlignment = c.alignment;
    world.Step();

    const glm::vec2 topLeft(-200, 150);  // of the content, in its own space
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        glm::vec2 centre = glm::vec2(items[i]->transform().localPosition()) - topLeft;
        EXPECT_EQ(items[i]->size(), glm::vec2(100, 50));
        // Local y grows upwards while the table counts downwards, hence the minus; 50 and 25 are
        // half a cell. A cell at {5, 7} has its centre at (55, -32) from the top left.
        EXPECT_EQ(centre, glm::vec2(c.cellTopLefts[i].x + 50, -(c.cellTopLefts[i].y + 25)));
    }
}

// Cell top-left corners: column x = 5 + 110 col, row y = 7 + 70 row.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(
        GridCase{"TwoColumns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
                 GridLayoutGroup::Constraint::FixedColumnCount, 2, {{5, 7}, {115, 7}, {5, 77}, {115, 77}, {5, 147}}},
        GridCase{"FlexibleRowsFitThree", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
                 GridLayoutGroup::Constraint::Flexible, 0, {{5, 7}, {115, 7}, {225, 7}, {5, 77}, {115, 77}}},
        GridCase{"OneRowStrip", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
                 GridLayoutGroup::Constraint::FixedRowCount, 1, {{5, 7}, {115, 7}, {225, 7}, {335, 7}, {445, 7}}},
        GridCase{"FromUpperRightDownFirst", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Vertical,
                 GridLayoutGroup::Constraint::FixedRowCount, 2, {{225, 7}, {225, 77}, {115, 7}, {115, 77}, {5, 7}}},
        // The block of cells inside the padded 395x293 area: 210 wide for two columns...
        GridCase{"TwoColumnsCentred", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
                 GridLayoutGroup::Constraint::FixedColumnCount, 2,
                 {{97.5f, 7}, {207.5f, 7}, {97.5f, 77}, {207.5f, 77}, {97.5f, 147}},
                 GridLayoutGroup::Alignment::UpperCenter},
        // ...320 by 120 for three columns of two rows.
        GridCase{"ThreeColumnsMiddleRight", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
                 GridLayoutGroup::Constraint::FixedColumnCount, 3,
                 {{80, 93.5f}, {190, 93.5f}, {300, 93.5f}, {80, 163.5f}, {190, 163.5f}},
                 GridLayoutGroup::Alignment::MiddleRight}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(GridLayoutOff, ChildrenPlacedByHandStayPut) {
    test::UiWorld world(1080, 1920);
    host::Canvas& canvas = world.MakeCanvas();
    host::RectTransform& content = world.MakeBox("Content", canvas, {0, 0}, {400, 300}, false);
    host::RectTransform& item = world.MakeBox("Item", content, {0, 0}, {10, 10});
    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    world.Step();
    // The group has already laid the child out once, so this covers switching off a grid that was
    // at work.
    grid.SetEnabled(false);
    item.transform().SetLocalPosition({340, 0, 0});
    world.Step();
    EXPECT_EQ(item.transform().localPosition().x, 340);
}

}  // namespace
