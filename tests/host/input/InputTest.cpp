/*
 * Tests how pointer and key events become per-frame state. Pushed events wait until world.Step(),
 * which applies them before the behaviours update; down, up and movement are then reported for
 * that one frame, while held state and position last. Pointer 0 is also read through the mouse
 * methods, and the same pointers appear as touches with a phase. The last tests feed in events
 * that must be refused: bad ids, long names, too many fingers and positions that are not finite.
 */
#include "host/input/Input.hpp"

#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using host::Input;
using host::PointerPhase;
using host::TouchPhase;

// Records what the primary pointer looked like from inside Update, to show that the frame's
// events are applied before behaviours run.
class PressWatcher : public host::Behaviour {
public:
    int pressesSeen = 0;
    void Update() override {
        if (engine().Get<Input>().GetMouseButtonDown(0)) ++pressesSeen;
    }
};

TEST(Input, PressMoveReleaseOverFrames) {
    test::TestWorld world;
    Input& in = world.engine.Get<Input>();
    // Runs along through all five steps of this test. Its count must reach 1 in the first step and
    // stay there.
    auto& watcher = world.Create("Watcher").AddComponent<PressWatcher>();

    in.PushPointer(0, PointerPhase::Down, {100, 200});
    world.Step();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(watcher.pressesSeen, 1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].deltaPosition, glm::vec2(0));

    in.PushPointer(0, PointerPhase::Move, {110, 230});
    in.PushPointer(0, PointerPhase::Move, {120, 250});
    world.Step();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // The delta covers the whole frame and not just the last event: from (100, 200) by way of
    // (110, 230) to (120, 250) makes (20, 50).
    EXPECT_EQ(in.FindPointer(0)->delta, glm::vec2(20, 50));
    EXPECT_EQ(in.FindPointer(0)->pressPosition, glm::vec2(100, 200));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);

    world.Step();  // no events: still held, no movement
    EXPECT_EQ(in.FindPointer(0)->delta, glm::vec2(0));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);

    in.PushPointer(0, PointerPhase::Up, {120, 250});
    world.Step();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    // A lifted pointer stays in the list for the frame that reports its end and is gone in the
    // next one.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);

    world.Step();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.mousePosition(), glm::vec2(120, 250));
    EXPECT_EQ(watcher.pressesSeen, 1);
}

TEST(Input, TapInsideOneFrameIsBothPressAndRelease) {
    test::TestWorld world;
    Input& in = world.engine.Get<Input>();
    in.PushPointer(0, PointerPhase::Down, {5, 5});
    in.PushPointer(0, PointerPhase::Up, {5, 5});
    world.Step();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    ASSERT_EQ(in.touchCount(), 1);
    // A touch has only one phase per frame, so after a tap the end is what shows. The press can
    // still be seen through GetMouseButtonDown.
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST(Input, FingersKeepTheirOwnState) {
    test::TestWorld world;
    Input& in = world.engine.Get<Input>();
    in.PushPointer(0, PointerPhase::Down, {10, 10});
    world.Step();
    in.PushPointer(1, PointerPhase::Down, {500, 900});
    in.PushPointer(0, PointerPhase::Move, {30, 10});
    world.Step();
    EXPECT_FALSE(in.GetPointerDown(0));
    EXPECT_TRUE(in.GetPointerDown(1));
    EXPECT_EQ(in.FindPointer(0)->delta, glm::vec2(20, 0));
    EXPECT_EQ(in.FindPointer(1)->delta, glm::vec2(0));
    EXPECT_EQ(in.touchCount(), 2);

    in.PushPointer(1, PointerPhase::Up, {500, 900});
    world.Step();
    EXPECT_TRUE(in.GetPointerUp(1));
    // The mouse methods follow pointer 0 alone, so lifting the second finger does not touch them.
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));

    // A later finger with a new id takes the free slot and starts clean.
    world.Step();
    in.PushPointer(7, PointerPhase::Down, {1, 2});
    world.Step();
    EXPECT_TRUE(in.GetPointerDown(7));
    EXPECT_EQ(in.FindPointer(1), nullptr);
    EXPECT_EQ(in.FindPointer(7)->delta, glm::vec2(0));
    // Pointer 0 is still down and 7 has taken the place of 1, so the list has not grown.
    EXPECT_EQ(in.pointers().size(), 2u);
}

TEST(Input, KeysAndTheBackKey) {
    test::TestWorld world;
    Input& in = world.engine.Get<Input>();
    struct Case {
        const char* key;
        bool isBack;
    };
    for (Case c : {Case{"Escape", true}, Case{"Back", true}, Case{"F12", false}}) {
        SCOPED_TRACE(c.key);
        in.PushKey(c.key, true);
        world.Step();
        EXPECT_TRUE(in.GetKeyDown(c.key));
        EXPECT_TRUE(in.GetKey(c.key));
        // Escape and Back both count as the back key, while they are also reported under their own
        // names.
        EXPECT_EQ(in.GetBackKeyDown(), c.isBack);
        world.Step();
        EXPECT_FALSE(in.GetKeyDown(c.key));
        EXPECT_TRUE(in.GetKey(c.key));
        in.PushKey(c.key, false);
        world.Step();
        EXPECT_TRUE(in.GetKeyUp(c.key));
        EXPECT_FALSE(in.GetKey(c.key));
        EXPECT_EQ(in.GetBackKeyUp(), c.isBack);
    }
    EXPECT_FALSE(in.GetKey("Space"));
}

TEST(Input, BadEventsAreLoggedAndIgnored) {
    test::TestWorld world;
    Input& in = world.engine.Get<Input>();
    in.PushPointer(-1, PointerPhase::Down, {1, 1});
    in.PushKey("AKeyNameFarTooLongToBeReal", true);
    in.PushPointer(0, PointerPhase::Up, {3, 3});  // up without a down: only a move
    world.Step();
    EXPECT_TRUE(world.engine.log().Contains("pointer id -1"));
    EXPECT_TRUE(world.engine.log().Contains("AKeyNameFarTooLongToBeReal"));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    // The release is not reported because nothing was pressed, but its position is still taken
    // over.
    EXPECT_EQ(in.mousePosition(), glm::vec2(3, 3));
}

TEST(Input, AtMostTenPointersAreFollowedAtOnce) {
    test::TestWorld world;
    Input& in = world.engine.Get<Input>();
    // Thousands of fingers down at once: the first ten are followed, the rest ignored.
    for (int id = 1; id <= 5000; ++id) in.PushPointer(id, PointerPhase::Down, {float(id), 1});
    world.Step();
    EXPECT_EQ(in.pointers().size(), static_cast<std::size_t>(Input::kMaxPointers));
    EXPECT_EQ(in.touchCount(), Input::kMaxPointers);
    // The ids start at 1 and arrive in order, so 10 is the last finger accepted and 11 the first
    // one refused.
    EXPECT_TRUE(in.GetPointerHeld(10));
    EXPECT_FALSE(in.GetPointerHeld(11));
    int logged = 0;
    for (const std::string& line : world.engine.log().Lines())
        if (line.find("more than 10 pointers at once") != std::string::npos) ++logged;
    // The 4990 refused fingers share a single log line. The text searched for contains the number
    // 10, so it has to change together with kMaxPointers.
    EXPECT_EQ(logged, 1);

    // Once one is gone, a new finger takes its place.
    in.PushPointer(3, PointerPhase::Up, {3, 1});
    // Two steps are needed: the first reports the release with the pointer still listed, the
    // second frees its place.
    world.Step();
    world.Step();
    in.PushPointer(6000, PointerPhase::Down, {60, 1});
    world.Step();
    EXPECT_TRUE(in.GetPointerHeld(6000));
}

TEST(Input, PositionsThatAreNotFiniteAreIgnored) {
    test::TestWorld world;
    Input& in = world.engine.Get<Input>();
    in.PushPointer(0, PointerPhase::Move, {5, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Covers a bad x, a bad y and both at once. The event is dropped as a whole, so there is no
    // press and the position stays at (5, 5).
    for (glm::vec2 bad : {glm::vec2(nan, 1), glm::vec2(1, inf), glm::vec2(-inf, nan)})
        in.PushPointer(0, PointerPhase::Down, bad);
    world.Step();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(5, 5));
    EXPECT_TRUE(world.engine.log().Contains("pointer 0 has no finite position"));
}

}  // namespace
