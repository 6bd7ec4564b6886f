/*
 * Drives coroutine sequences through a test world and compares the text they append to a shared
 * list. A sequence runs to its first wait inside StartSequence, then continues as frames are
 * stepped until it finishes, is stopped, or loses its object. The later tests measure in which
 * frame a timed or conditional wait lets go.
 */
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Scripted : public host::Behaviour {
public:
    std::vector<std::string>* out = nullptr;

    // Needs one more resume than its last number: with 2 steps it writes a0 at the start, a1 in
    // the first frame and aend in the second.
    host::Sequence Count(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) {
            out->push_back(name + std::to_string(i));
            co_await host::NextFrame{};
        }
        out->push_back(name + "end");
    }

    host::Sequence Outer() {
        out->push_back("outer-before");
        co_await Count("inner", 2);
        out->push_back("outer-after");
    }

    // For 0.09 s at 0.02 s a frame, t is below the limit at 0, 0.02, 0.04, 0.06 and 0.08, which
    // makes five waits.
    host::Sequence WaitSeconds(float seconds) {
        float dt = time().deltaTime();  // read once, at the first step
        for (float t = 0; t < seconds; t += dt) co_await host::NextFrame{};
        out->push_back("waited");
    }

    // What an open gate means depends on the wait: it holds kind 2, lets the time of kind 3 count
    // and ends kind 4 early.
    bool gate = true;
    int waitKind = 0;
    host::Sequence SharedWait(float seconds) {
        switch (waitKind) {
            case 0: co_await host::WaitSeconds(time(), seconds); break;
            case 1: co_await host::WaitUnscaledSeconds(time(), seconds); break;
            case 2: co_await host::WaitWhile([this] { return gate; }); break;
            case 4: co_await host::WaitSecondsOrUntil(time(), seconds, [this] { return gate; }); break;
            // Kind 3 in the table lands here.
            default: co_await host::WaitSecondsWhile(time(), seconds, [this] { return gate; }); break;
        }
        out->push_back("waited");
    }

    host::Sequence DestroySelfThenContinue() {
        out->push_back("before");
        host::DestroyImmediate(gameObject());
        co_await host::NextFrame{};
        out->push_back("never");
    }
};

// Member order matters: out comes before the world so that it outlives it, and s is created from
// w, so w must be built first.
struct SequenceTest : ::testing::Test {
    std::vector<std::string> out;
    test::TestWorld w;
    Scripted& s = w.Create("S").AddComponent<Scripted>();
    void SetUp() override { s.out = &out; }
};

// The sequence leaves the running count in the same frame in which its body ends.
TEST_F(SequenceTest, FirstStepRunsAtOnceThenOncePerFrame) {
    s.StartSequence(s.Count("a", 2));
    EXPECT_EQ(out, (std::vector<std::string>{"a0"}));
    w.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"a0", "a1"}));
    w.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"a0", "a1", "aend"}));
    EXPECT_EQ(w.engine.sequences().count(), 0u);
}

TEST_F(SequenceTest, ResumeInStartOrder) {
    s.StartSequence(s.Count("a", 3));
    s.StartSequence(s.Count("b", 3));
    out.clear();
    w.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));
}

// Awaiting a sequence costs no frame of its own: inner0 appears within the start call, and the
// outer one goes on in the frame in which the inner one ends.
TEST_F(SequenceTest, NestedSequenceRunsInlineAndReturns) {
    s.StartSequence(s.Outer());
    EXPECT_EQ(out, (std::vector<std::string>{"outer-before", "inner0"}));
    w.Step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"outer-before", "inner0", "inner1", "innerend", "outer-after"}));
}

TEST_F(SequenceTest, StopOneAndStopAll) {
    auto a = s.StartSequence(s.Count("a", 5));
    s.StartSequence(s.Count("b", 5));
    s.StopSequence(a);
    EXPECT_FALSE(w.engine.sequences().IsRunning(a));
    out.clear();
    w.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"b1"}));
    s.StopAllSequences();
    w.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"b1"}));
}

// Both sequences write once when started, so the list is cleared after the hide and the destroy;
// whatever appears later would come from a sequence that outlived its object.
TEST_F(SequenceTest, EndsWhenTheObjectIsHiddenOrDestroyed) {
    auto& other = w.Create("O").AddComponent<Scripted>();
    other.out = &out;
    s.StartSequence(s.Count("s", 5));
    other.StartSequence(other.Count("o", 5));
    s.gameObject().SetActive(false);
    host::Destroy(other.gameObject());
    out.clear();
    w.Step(3);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(w.engine.sequences().count(), 0u);
}

// The object goes away while its own sequence is executing. The body may run on to its next wait
// but must not be resumed from there.
TEST_F(SequenceTest, DestroyingItsOwnObjectMidStepIsSafe) {
    s.StartSequence(s.DestroySelfThenContinue());
    w.Step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"before"}));
}

TEST_F(SequenceTest, WaitReadsTheFrameTimeOnce) {
    // Gives the world a frame time of 0.02 s, which the sequence reads as it starts.
    w.Step(1, 0.02f);
    s.StartSequence(s.WaitSeconds(0.09f));  // five steps of 0.02 s
    w.Step(4, 0.5f);  // long frames do not shorten a wait that counts its first frame time
    EXPECT_TRUE(out.empty());
    w.Step(1, 0.5f);
    EXPECT_EQ(out, (std::vector<std::string>{"waited"}));
}

// The shared waits: which frame the awaiting sequence continues in, counted from the frame
// that started it, for a frame time of 0.02 s.
TEST_F(SequenceTest, SharedWaitsFinishInTheFrameTheirTimeRunsOut) {
    struct Case {
        const char* name;
        int kind;
        float seconds;
        float timeScale;
        int gateOpensAtFrame;  // the condition is true from this frame on (0: always)
        int framesToFinish;    // -1: not within 20 frames
    };
    // In "counting from frame 4" the frames 4 to 8 are the five that count, so it ends at 8. In
    // "or until, done after the time" the five frames run out before the gate would open at 7.
    const Case cases[] = {
        {"scaled 0.09 s", 0, 0.09f, 1, 0, 5},
        {"scaled, zero time", 0, 0, 1, 0, 0},
        {"scaled, time stopped", 0, 0.09f, 0, 0, -1},
        {"unscaled, time stopped", 1, 0.09f, 0, 0, 5},
        {"while, false at once", 2, 0, 1, 0, 0},
        {"while, gate opens at 3", 2, 0, 1, 3, 3},
        {"counting, always", 3, 0.09f, 1, 0, 5},
        {"counting from frame 4", 3, 0.09f, 1, 4, 8},
        {"or until, never done", 4, 0.09f, 1, 0, 5},
        {"or until, done at frame 2", 4, 0.09f, 1, 2, 2},
        {"or until, done after the time", 4, 0.09f, 1, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        out.clear();
        s.waitKind = c.kind;
        w.engine.time().SetTimeScale(c.timeScale);
        // For WaitWhile the gate is what holds it; for the counting wait, what lets it count;
        // for the wait or until, what ends it early.
        if (c.kind == 2) s.gate = c.gateOpensAtFrame > 0;
        else if (c.kind == 4) s.gate = false;
        else s.gate = c.gateOpensAtFrame == 0;
        s.StartSequence(s.SharedWait(c.seconds));
        // Text already present means the wait let go within the start call, which counts as frame
        // 0.
        int finished = out.empty() ? -1 : 0;
        for (int frame = 1; frame <= 20 && finished < 0; ++frame) {
            // The gate flips before the step, so the wait sees the change in that very frame.
            if (c.gateOpensAtFrame > 0 && frame == c.gateOpensAtFrame) s.gate = !s.gate;
            w.Step(1, 0.02f);
            if (!out.empty()) finished = frame;
        }
        EXPECT_EQ(finished, c.framesToFinish);
        // The wait with time stopped is still running here; left alone, it could write into the
        // list of a later case.
        s.StopAllSequences();
    }
}

}  // namespace
