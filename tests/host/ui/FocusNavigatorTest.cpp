#include "host/ui/FocusNavigator.hpp"

#include "host/ui/Button.hpp"
#include "host/ui/ScrollRect.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Direction = host::FocusNavigator::Direction;

// Six buttons on a 1080x1920 screen (one pixel per unit), in three rows that are not quite
// level:   A       B
//        C    D     E        (D sits a little higher than C and E)
//                 F
class FocusNavigatorTest : public ::testing::Test {
protected:
    FocusNavigatorTest() : canvas(world.MakeCanvas()) {
        Add("D", {0, 20}, {200, 120});
        Add("A", {-200, 300}, {300, 120});
        Add("B", {200, 300}, {300, 120});
        Add("C", {-300, 0}, {200, 120});
        Add("E", {300, 0}, {200, 120});
        Add("F", {250, -300}, {300, 120});
        world.Step();
    }

    host::Button& Add(const std::string& name, glm::vec2 position, glm::vec2 size, host::Component* parent = nullptr) {
        host::RectTransform& rt = world.MakeBox(name, parent ? *parent : canvas, position, size);
        host::Button& b = rt.gameObject().AddComponent<host::Button>();
        b.AddListener([this, name] { pressed.push_back(name); });
        buttons[name] = &b;
        return b;
    }

    std::string Focused() const {
        const host::Button* b = navigator.focused();
        return b ? b->gameObject().name() : "";
    }
    std::string Order() {
        std::vector<host::Button*> all;
        navigator.Candidates(all);
        std::string names;
        for (host::Button* b : all) names += b->gameObject().name();
        return names;
    }
    std::string Walk(Direction d, int steps) {
        std::string names;
        for (int i = 0; i < steps; ++i) {
            navigator.Move(d);
            names += Focused();
        }
        return names;
    }

    test::UiWorld world;
    host::Canvas& canvas;
    host::FocusNavigator& navigator = world.engine.Get<host::FocusNavigator>();
    std::map<std::string, host::Button*> buttons;
    std::vector<std::string> pressed;
};

TEST_F(FocusNavigatorTest, ButtonsComeInRowsFromTheTopEachFromTheLeft) {
    EXPECT_EQ(Order(), "ABCDEF");
    buttons["B"]->Interactable = false;
    buttons["E"]->gameObject().SetActive(false);
    EXPECT_EQ(Order(), "ACDF");
}

TEST_F(FocusNavigatorTest, TheFirstPressOnlyShowsTheHighlightThenArrowsWalkAndWrap) {
    EXPECT_EQ(navigator.highlighted(), nullptr);
    navigator.Move(Direction::Right);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(navigator.highlighted(), buttons["A"]);
    EXPECT_EQ(Walk(Direction::Right, 6), "BCDEFA");
    EXPECT_EQ(Walk(Direction::Left, 2), "FE");
    // Up and down go to the nearest button across in the next row, wrapping round.
    struct Case {
        const char* from;
        Direction d;
        const char* to;
    };
    const Case cases[] = {
        {"A", Direction::Down, "C"}, {"B", Direction::Down, "E"}, {"E", Direction::Down, "F"},
        {"F", Direction::Down, "B"}, {"A", Direction::Up, "F"},   {"D", Direction::Up, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        while (Focused() != c.from) navigator.Move(Direction::Right);
        navigator.Move(c.d);
        EXPECT_EQ(Focused(), c.to);
    }
}

TEST_F(FocusNavigatorTest, TheDefaultFocusIsTakenFirst) {
    buttons["E"]->DefaultFocus = true;
    navigator.Move(Direction::Down);
    EXPECT_EQ(Focused(), "E");
}

TEST_F(FocusNavigatorTest, SubmitPressesTheHighlightedButtonOnly) {
    EXPECT_FALSE(navigator.Submit());  // nothing shown yet
    navigator.Move(Direction::Down);
    navigator.Move(Direction::Right);
    EXPECT_TRUE(navigator.Submit());
    EXPECT_EQ(pressed, std::vector<std::string>{"B"});
}

TEST_F(FocusNavigatorTest, APointerEventHidesTheHighlightAndKeepsTheFocus) {
    navigator.Move(Direction::Down);
    navigator.Move(Direction::Right);
    world.MoveTo({10, 10});
    world.Step();
    EXPECT_EQ(navigator.highlighted(), nullptr);
    EXPECT_FALSE(navigator.Submit());
    EXPECT_TRUE(pressed.empty());
    navigator.Move(Direction::Right);  // shows it again where it was
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusNavigatorTest, APopUpOverTheScreenTakesTheFocusAndGivesItBackToTheFirstButton) {
    navigator.Move(Direction::Down);
    navigator.Move(Direction::Right);
    // A veil over the whole screen with one button of its own.
    host::RectTransform& veil = world.MakeRect("Veil", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Add("G", {0, -600}, {300, 120}, &veil);
    world.Step();
    EXPECT_EQ(Order(), "G");
    EXPECT_EQ(Focused(), "G");
    EXPECT_NE(navigator.highlighted(), nullptr);
    veil.gameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(Focused(), "A");
}

TEST(FocusNavigatorScroll, AScrollViewFollowsTheFocusToButtonsOutOfSight) {
    test::UiWorld world;
    host::Canvas& canvas = world.MakeCanvas();
    // A 400x300 view with a column of eight 100-unit buttons from its top.
    host::RectTransform& view = world.MakeBox("View", canvas, {0, 0}, {400, 300});
    host::RectTransform& content = world.MakeRect("Content", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 800}, false);
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    auto& scroll = view.gameObject().AddComponent<host::ScrollRect>();
    scroll.Content = &content;
    scroll.Horizontal = false;
    std::vector<host::Button*> items;
    for (int i = 0; i < 8; ++i) {
        host::RectTransform& rt =
            world.MakeRect("Item" + std::to_string(i), content, {0.5f, 1}, {0.5f, 1}, {0, -50.0f - 100 * i}, {380, 90});
        items.push_back(&rt.gameObject().AddComponent<host::Button>());
    }
    world.Step();
    auto& navigator = world.engine.Get<host::FocusNavigator>();
    std::vector<host::Button*> order;
    navigator.Candidates(order);
    ASSERT_EQ(order, items);  // all eight, those out of sight too

    navigator.Move(Direction::Down);
    for (int i = 0; i < 6; ++i) navigator.Move(Direction::Down);
    ASSERT_EQ(navigator.focused(), items[6]);
    world.Step();
    // Item 6 runs from 605 to 695 below the content's top: the content moved up so that its
    // bottom edge meets the view's.
    EXPECT_NEAR(content.anchoredPosition().y, 695 - 300, 0.01f);
    navigator.Move(Direction::Down);
    navigator.Move(Direction::Down);  // past the last: the first, which scrolls back into view
    world.Step();
    EXPECT_EQ(navigator.focused(), items[0]);
    EXPECT_NEAR(content.anchoredPosition().y, 5, 0.01f);  // its top edge meets the view's
}

}  // namespace
