#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes "<object>:<handler>[<pointer id>]" for every pointer handler it receives.
class PointerRecorder : public host::Behaviour {
public:
    Log* log = nullptr;
    host::PointerEvent last;
    void Note(const char* what, const host::PointerEvent& e) {
        last = e;
        log->push_back(gameObject().name() + ":" + what + "[" + std::to_string(e.pointerId) + "]");
    }
    void OnPointerDown(const host::PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(const host::PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(const host::PointerEvent& e) override { Note("Click", e); }
    void OnBeginDrag(const host::PointerEvent& e) override { Note("BeginDrag", e); }
    void OnDrag(const host::PointerEvent& e) override { Note("Drag", e); }
    void OnEndDrag(const host::PointerEvent& e) override { Note("EndDrag", e); }
};

// Takes clicks only, like a button.
class ClickRecorder : public host::Behaviour {
public:
    Log* log = nullptr;
    int clickCount = 0;
    void OnPointerClick(const host::PointerEvent& e) override {
        clickCount = e.clickCount;
        log->push_back(gameObject().name() + ":Click");
    }
};

// Takes down and up only, like a pressed look.
class PressRecorder : public host::Behaviour {
public:
    Log* log = nullptr;
    void OnPointerDown(const host::PointerEvent& e) override { log->push_back(gameObject().name() + ":Down"); }
    void OnPointerUp(const host::PointerEvent& e) override { log->push_back(gameObject().name() + ":Up"); }
};

// Takes drags only, like a scroll view.
class DragRecorder : public host::Behaviour {
public:
    Log* log = nullptr;
    std::vector<host::GameObject*> underPointer;
    void OnBeginDrag(const host::PointerEvent& e) override { log->push_back(gameObject().name() + ":BeginDrag"); }
    void OnDrag(const host::PointerEvent& e) override { underPointer.push_back(e.pointerCurrentRaycast); }
    void OnEndDrag(const host::PointerEvent& e) override { log->push_back(gameObject().name() + ":EndDrag"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() : world(540, 960), canvas(world.MakeCanvas()) {}

    template <class T>
    T& Add(host::Component& on) {
        T& t = on.gameObject().AddComponent<T>();
        t.log = &log;
        return t;
    }

    test::UiWorld world;
    host::Canvas& canvas;
    Log log;
};

// Canvas scale 0.5 on this screen: a box at (x, y) units from the centre sits at
// (270 + x/2, 480 + y/2) pixels.
TEST_F(EventSystemTest, TapClicksAndASmallWobbleStillClicks) {
    auto& box = world.MakeBox("Box", canvas, {0, 0}, {200, 200});
    Add<PointerRecorder>(box);
    world.Tap({270, 480});
    EXPECT_EQ(log, (Log{"Box:Down[0]", "Box:Up[0]", "Box:Click[0]"}));

    log.clear();
    world.DragTo({270, 480}, {276, 484}, 2);  // under the drag threshold
    world.Up({276, 484});
    world.Step();
    EXPECT_EQ(log, (Log{"Box:Down[0]", "Box:Up[0]", "Box:Click[0]"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
    auto& a = world.MakeBox("A", canvas, {-100, 0}, {100, 100});
    auto& b = world.MakeBox("B", canvas, {100, 0}, {100, 100});
    Add<ClickRecorder>(a);
    Add<ClickRecorder>(b);
    world.Down({220, 480});  // on A
    world.Step();
    world.Up({320, 480});  // on B
    world.Step();
    EXPECT_TRUE(log.empty());
}

// A button inside a scroll view: the press goes to the button, the drag to the view, and
// once the drag starts the button gets its up and no click.
TEST_F(EventSystemTest, DragGoesToTheNearestDragHandlerAndCancelsTheClick) {
    auto& view = world.MakeBox("View", canvas, {0, 0}, {800, 400});
    auto& button = world.MakeBox("Button", view, {0, 0}, {200, 200});
    world.MakeBox("Label", button, {0, 0}, {100, 50});
    Add<DragRecorder>(view);
    Add<PressRecorder>(button);
    Add<ClickRecorder>(button);

    world.DragTo({270, 480}, {330, 480}, 3);  // from the label, 60 px right
    world.Up({330, 480});
    world.Step();
    EXPECT_EQ(log, (Log{"Button:Down", "Button:Up", "View:BeginDrag", "View:EndDrag"}));
}

TEST_F(EventSystemTest, HandlersGoToTheNearestObjectThatHasThem) {
    auto& panel = world.MakeBox("Panel", canvas, {0, 0}, {400, 400});
    auto& icon = world.MakeBox("Icon", panel, {0, 0}, {100, 100});
    auto& recorder = Add<PointerRecorder>(panel);
    Add<ClickRecorder>(icon);

    world.DragTo({270, 480}, {300, 480}, 2);
    world.Up({300, 480});
    world.Step();
    // The panel takes down, up and the drag; the icon's click is lost to the drag.
    EXPECT_EQ(log, (Log{"Panel:Down[0]", "Panel:BeginDrag[0]", "Panel:Drag[0]", "Panel:Drag[0]", "Panel:Up[0]",
                        "Panel:EndDrag[0]"}));
    EXPECT_EQ(recorder.last.pressPosition, glm::vec2(270, 480));
    EXPECT_EQ(recorder.last.pointerPressRaycast, &icon.gameObject());

    log.clear();
    world.Tap({270, 480});
    EXPECT_EQ(log, (Log{"Panel:Down[0]", "Panel:Up[0]", "Icon:Click"}));
}

TEST_F(EventSystemTest, SecondFingerDoesNotStealTheFirstOnesDrag) {
    auto& left = world.MakeBox("Left", canvas, {-200, 0}, {300, 300});
    auto& right = world.MakeBox("Right", canvas, {200, 0}, {300, 300});
    Add<PointerRecorder>(left);
    auto& rightRecorder = Add<PointerRecorder>(right);

    world.DragTo({170, 480}, {190, 480}, 1, 0);  // finger 0 drags Left
    log.clear();
    world.Down({370, 480}, 1);      // finger 1 lands on Right
    world.MoveTo({200, 480}, 0);    // finger 0 keeps dragging
    world.Step();
    world.MoveTo({390, 480}, 1);    // finger 1 drags Right
    world.MoveTo({210, 480}, 0);
    world.Step();
    world.Up({390, 480}, 1);
    world.Step();
    world.MoveTo({220, 480}, 0);
    world.Step();
    world.Up({220, 480}, 0);
    world.Step();
    EXPECT_EQ(log, (Log{"Left:Drag[0]", "Right:Down[1]", "Left:Drag[0]", "Right:BeginDrag[1]", "Right:Drag[1]",
                        "Right:Up[1]", "Right:EndDrag[1]", "Left:Drag[0]", "Left:Up[0]", "Left:EndDrag[0]"}));
    EXPECT_EQ(rightRecorder.last.pressPosition, glm::vec2(370, 480));
}

TEST_F(EventSystemTest, TheObjectUnderADragIsReported) {
    auto& strip = world.MakeBox("Strip", canvas, {0, 0}, {1000, 200});
    auto& a = world.MakeBox("A", strip, {-200, 0}, {200, 200});
    auto& b = world.MakeBox("B", strip, {200, 0}, {200, 200});
    auto& drag = Add<DragRecorder>(strip);
    world.DragTo({170, 480}, {370, 480}, 4);
    EXPECT_EQ(world.events().ObjectUnderPointer(0), &b.gameObject());
    EXPECT_TRUE(world.events().IsDragging(0));
    ASSERT_FALSE(drag.underPointer.empty());
    EXPECT_EQ(drag.underPointer.front(), &a.gameObject());
    EXPECT_EQ(drag.underPointer.back(), &b.gameObject());
    world.Up({370, 480});
    world.Step();
    EXPECT_FALSE(world.events().IsDragging(0));
}

TEST_F(EventSystemTest, QuickSecondClickOnTheSameElementCountsTwo) {
    // Two buttons in a view that takes the presses (as a scroll view does).
    auto& view = world.MakeBox("View", canvas, {0, 0}, {800, 400});
    auto& a = world.MakeBox("A", view, {-200, 0}, {200, 200});
    auto& b = world.MakeBox("B", view, {200, 0}, {200, 200});
    Add<PressRecorder>(view);
    auto& clicksA = Add<ClickRecorder>(a);
    auto& clicksB = Add<ClickRecorder>(b);
    world.Tap({170, 480});
    world.Tap({170, 480});
    EXPECT_EQ(clicksA.clickCount, 2);
    world.Tap({370, 480});
    EXPECT_EQ(clicksB.clickCount, 1);  // quick, but another element
    world.Run(0.5f);
    world.Tap({370, 480});
    EXPECT_EQ(clicksB.clickCount, 1);  // the same element, but too late
}

TEST_F(EventSystemTest, PointerOverInterface) {
    auto& box = world.MakeBox("Box", canvas, {0, 0}, {200, 200});
    host::EventSystem& events = world.events();
    EXPECT_FALSE(events.IsPointerOverGameObject());  // no pointer yet
    world.MoveTo({270, 480});  // a hovering mouse counts too
    world.Step();
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    world.Down({10, 10}, 1);
    world.Step();
    EXPECT_FALSE(events.IsPointerOverGameObject(1));
    box.gameObject().SetActive(false);
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, HiddenOrDestroyedTargetsMidGestureGetNothing) {
    auto& box = world.MakeBox("Box", canvas, {0, 0}, {200, 200});
    Add<PointerRecorder>(box);
    world.DragTo({270, 480}, {300, 480}, 2);
    log.clear();
    host::Destroy(box.gameObject());
    world.Step();
    world.MoveTo({320, 480});
    world.Up({320, 480});
    world.Step();
    EXPECT_TRUE(log.empty());
}

}  // namespace

namespace {

struct OverCase {
    glm::vec2 press, release;
    bool pressedOver, releasedOver;
};

// Where the last press and release of a pointer happened stays known after the element
// that was hit has hidden itself in answer.
TEST_F(EventSystemTest, ThePressAndReleaseRememberWhetherTheyWereOverAnElement) {
    auto& button = world.MakeBox("Button", canvas, {0, 0}, {200, 200});  // pixels 220..320, 430..530
    host::EventSystem& events = world.events();
    EXPECT_FALSE(events.PressedOverElement(0));  // no pointer yet
    for (const OverCase c : {OverCase{{270, 480}, {270, 480}, true, true}, OverCase{{270, 480}, {20, 20}, true, false},
                             OverCase{{20, 20}, {270, 480}, false, true}, OverCase{{20, 20}, {30, 30}, false, false}}) {
        world.Down(c.press);
        world.Step();
        EXPECT_EQ(events.PressedOverElement(0), c.pressedOver);
        EXPECT_FALSE(events.ReleasedOverElement(0));  // a new press forgets the last release
        world.MoveTo(c.release);
        world.Step();
        world.Up(c.release);
        world.Step();
        button.gameObject().SetActive(false);  // as a dialog that closes on the tap
        EXPECT_EQ(events.PressedOverElement(0), c.pressedOver);
        EXPECT_EQ(events.ReleasedOverElement(0), c.releasedOver);
        button.gameObject().SetActive(true);
    }
}

}  // namespace
