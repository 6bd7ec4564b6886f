/*
 * Exercises the animator on hand-built states in a test world: time and speed, playing by name and
 * layer, tracks, parameters and the repair of bad data. The fixture fills in states and parameters
 * on a dormant object and then wakes it, so the data is complete when the animator starts. A test
 * then advances the world, which moves the animator on, and reads back the state, the normalised
 * time, the transform or the log. Mistakes in names or data are expected to end in a log line and
 * an animator that still runs.
 */
#include "host/anim/Animator.hpp"
#include "host/core/AlphaTarget.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using host::Animator;
using host::AnimatorState;

// A bare alpha holder through which the tests read what the animator's alpha track writes.
class FadeProbe : public host::Component, public host::AlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1;
};

// Leaves speed, tracks and transitions at their defaults; a test adds the ones it needs.
AnimatorState State(std::string name, float length, bool loop = false, int layer = 0) {
    AnimatorState s;
    s.Name = std::move(name);
    s.Length = length;
    s.Loop = loop;
    s.Layer = layer;
    return s;
}

// Make() can be called repeatedly in one test. The objects belong to the world's scene, so the
// returned reference is good until the object is destroyed or the fixture goes.
class AnimatorTest : public ::testing::Test {
protected:
    // Builds the animator the way the loader does: fields first, then the object wakes.
    Animator& Make(std::vector<AnimatorState> states, std::vector<host::AnimatorParameter> params = {}) {
        host::GameObject& go = world.scene.CreateDormant("Banner");
        Animator& a = go.AddComponent<Animator>();
        a.States = std::move(states);
        a.Parameters = std::move(params);
        world.scene.Awaken(go);
        return a;
    }
    test::TestWorld world;
};

// Normalised time is seconds times both speeds over the length of 2. The third case gives 1.0 * 2
// * 0.25 / 2 = 0.25.
TEST_F(AnimatorTest, NormalisedTimeFollowsAnimatorAndStateSpeed) {
    struct Case {
        float animatorSpeed, stateSpeed, seconds;
        bool loop;
        float expected;
    } cases[] = {
        {1, 1, 0.5f, true, 0.25f},
        {2, 1, 0.5f, true, 0.5f},
        {2, 0.25f, 1.0f, true, 0.25f},
        {1, 1, 3.0f, true, 1.5f},   // a looping state keeps counting past 1
        {1, 1, 3.0f, false, 1.5f},  // so does one that has ended
        {0, 1, 1.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        AnimatorState s = State("Idle", 2, c.loop);
        s.Speed = c.stateSpeed;
        Animator& a = Make({s});
        a.Speed = c.animatorSpeed;
        world.Run(c.seconds);
        EXPECT_NEAR(a.NormalizedTime(), c.expected, 1e-4f) << c.animatorSpeed << " " << c.stateSpeed;
        EXPECT_EQ(a.CurrentStateName(), "Idle");
        // Removes the case's object, so the animators of earlier cases do not keep running beside
        // the next one.
        host::DestroyImmediate(a.gameObject());
    }
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsTime) {
    Animator& a = Make({State("Idle", 1, true)});
    world.Run(0.25f);
    a.SetEnabled(false);
    world.Run(0.5f);
    EXPECT_NEAR(a.NormalizedTime(), 0.25f, 1e-4f);
}

// Play() with the current state's name is a no-op unless a time is passed, so callers may repeat
// it every frame without restarting the state.
TEST_F(AnimatorTest, PlayKeepsTheCurrentStateUnlessATimeIsGiven) {
    Animator& a = Make({State("Idle", 1, true), State("Open", 2)});
    a.Play("Open");
    world.Run(0.5f);
    a.Play("Open");  // same state, default time: keeps going
    // Half a second into a state of length 2; a restart by the second Play would have given 0.
    EXPECT_NEAR(a.NormalizedTime(), 0.25f, 1e-4f);
    a.Play("Open", 0, 0.5f);
    EXPECT_NEAR(a.NormalizedTime(), 0.5f, 1e-6f);
    a.Play("Open", 0, -1.0f);  // a negative time starts at the beginning
    EXPECT_EQ(a.NormalizedTime(), 0.0f);
    world.Run(0.5f);
    // Replay starts the current state over, which Play with the default time would not do.
    a.Replay();
    EXPECT_EQ(a.NormalizedTime(), 0.0f);
    EXPECT_TRUE(a.IsInState("Open"));
    a.Play("Idle");  // another state starts at 0
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.NormalizedTime(), 0.0f);

    // An unknown name is logged and leaves the current state playing.
    a.Play("Missing");
    EXPECT_TRUE(world.engine.log().Contains("Animator on 'Banner': Play: no state 'Missing'"));
    EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorTest, LayerMinusOnePlaysEveryLayerThatHasTheState) {
    Animator& a = Make({State("Idle", 1, true, 0), State("Hit", 1, false, 0), State("Glow", 1, true, 1),
                        State("Hit", 1, false, 1), State("Calm", 1, true, 2)});
    // The states name layers 0, 1 and 2.
    ASSERT_EQ(a.layerCount(), 3);
    EXPECT_EQ(a.CurrentStateName(1), "Glow");  // each layer starts in its first state
    // No layer given: "Hit" exists on layers 0 and 1, so both switch, while layer 2 has no such
    // state and stays in "Calm".
    a.Play("Hit");
    EXPECT_TRUE(a.IsInState("Hit", 0));
    EXPECT_TRUE(a.IsInState("Hit", 1));
    EXPECT_TRUE(a.IsInState("Calm", 2));
    a.Play("Idle", 0);
    // With an explicit layer just that layer is searched. "Glow" exists on layer 1, yet the call
    // is refused and neither layer moves.
    a.Play("Glow", 0);  // not a state of layer 0
    EXPECT_TRUE(a.IsInState("Idle", 0));
    EXPECT_TRUE(a.IsInState("Hit", 1));
    EXPECT_TRUE(world.engine.log().Contains("no state 'Glow' on layer 0"));
}

TEST_F(AnimatorTest, TracksWritePositionAlphaAndShownChildren) {
    host::GameObject& go = world.scene.CreateDormant("Coin");
    // The Show track finds its target by name among the object's children, hence the parent passed
    // here.
    host::GameObject& sparkle = world.scene.CreateDormant("Sparkle", &go.transform());
    // Two alpha targets on one object, to check that the track writes to both and not just to the
    // first.
    FadeProbe& fadeA = go.AddComponent<FadeProbe>();
    FadeProbe& fadeB = go.AddComponent<FadeProbe>();
    Animator& a = go.AddComponent<Animator>();
    AnimatorState idle = State("Idle", 1, true);
    AnimatorState pick = State("Pick", 1);
    pick.Position = {{0, {0, 0, 0}}, {1, {10, 2, 0}}};
    pick.Rotation = {{0, {0, 0, 0}}, {1, {0, 90, 0}}};
    // Position and rotation run from 0 to 1, but alpha starts falling at 0.5, so it is halfway
    // down at 0.75.
    pick.Alpha = {{0.5f, 1}, {1, 0}};
    pick.Show = {{"Sparkle", {{0, false}, {0.5f, true}}}};
    a.States = {idle, pick};
    world.scene.Awaken(go);

    a.Play("Pick", -1, 0);
    EXPECT_FALSE(sparkle.activeSelf());  // the first key applies at once
    world.Run(0.75f);
    // At 0.75 the linear blend gives x = 0.75 * 10 = 7.5, y = 0.75 * 2 = 1.5 and a yaw of 0.75 *
    // 90 = 67.5. The child's visibility does not blend; it switched at the 0.5 key.
    EXPECT_NEAR(go.transform().localPosition().x, 7.5f, 1e-3f);
    EXPECT_NEAR(go.transform().localPosition().y, 1.5f, 1e-3f);
    EXPECT_NEAR(go.transform().localEulerAngles().y, 67.5f, 1e-2f);
    EXPECT_NEAR(fadeA.alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(fadeB.alpha, 0.5f, 1e-3f);
    EXPECT_TRUE(sparkle.activeSelf());
    world.Run(1.0f);  // ended: the last pose holds
    EXPECT_NEAR(go.transform().localPosition().x, 10.0f, 1e-4f);
    EXPECT_EQ(fadeA.alpha, 0.0f);
}

// A Play made while the object is hidden is kept for the next showing. It counts once: the second
// hide and show, with no Play between, goes back to the first state at time 0.
TEST_F(AnimatorTest, StatePlayedWhileHiddenSurvivesShowingOtherwiseDefaultRestarts) {
    Animator& a = Make({State("Idle", 1, true), State("Appear", 1)});
    a.gameObject().SetActive(false);
    a.Play("Appear");
    a.gameObject().SetActive(true);
    EXPECT_TRUE(a.IsInState("Appear"));
    world.Run(0.5f);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    AnimatorState idle = State("Idle", 1, true);
    idle.Transitions = {{"Shoot", "Fire", host::ConditionMode::If, 0, false},
                        {"Fast", "Speed", host::ConditionMode::Greater, 2, false}};
    AnimatorState shoot = State("Shoot", 0.5f);
    // No parameter is named, so the last flag alone decides: the transition waits for the end of
    // the state.
    shoot.Transitions = {{"Idle", "", host::ConditionMode::If, 0, true}};  // back at its end
    AnimatorState fast = State("Fast", 1, true);
    fast.Transitions = {{"Idle", "Braking", host::ConditionMode::If, 0, false}};
    Animator& a = Make({idle, shoot, fast}, {{"Fire", host::AnimatorParameterType::Trigger, 0},
                                             {"Speed", host::AnimatorParameterType::Float, 0},
                                             {"Braking", host::AnimatorParameterType::Bool, 0}});

    // A trigger is used up by the transition it fires. Otherwise "Idle" would go straight back to
    // "Shoot" after returning.
    a.SetTrigger("Fire");
    world.Step();
    EXPECT_TRUE(a.IsInState("Shoot"));
    EXPECT_FALSE(a.GetBool("Fire"));  // consumed
    world.Run(0.5f);
    EXPECT_TRUE(a.IsInState("Idle"));

    // Greater is strict: 2 against a threshold of 2 does not fire, 2.5 does.
    a.SetFloat("Speed", 2);
    world.Step();
    EXPECT_TRUE(a.IsInState("Idle"));  // not above the threshold
    a.SetFloat("Speed", 2.5f);
    world.Step();
    EXPECT_TRUE(a.IsInState("Fast"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);

    // Speed is still 2.5, so "Idle" could leave for "Fast" again. That it is seen in "Idle" shows
    // that one step does not chain the two transitions.
    a.SetBool("Braking", true);
    world.Step();
    EXPECT_TRUE(a.IsInState("Idle"));

    // The refused write must leave the old value, so the bool still reads true.
    a.SetInteger("Braking", 3);  // wrong type: refused
    EXPECT_TRUE(a.GetBool("Braking"));
    EXPECT_TRUE(world.engine.log().Contains("parameter 'Braking' is Bool, not Int"));
    a.SetInteger("Lives", 3);  // undeclared: created
    EXPECT_EQ(a.GetInteger("Lives"), 3);
}

// The parameter affects time from now on and does not rescale what has passed: 0.5 at speed 1 plus
// 1.0 at speed 0.1 makes 0.6.
TEST_F(AnimatorTest, SpeedParameterScalesTheState) {
    AnimatorState fly = State("Fly", 1, true);
    fly.SpeedParameter = "slowdown";
    Animator& a = Make({fly}, {{"slowdown", host::AnimatorParameterType::Float, 1}});
    world.Run(0.5f);
    a.SetFloat("slowdown", 0.1f);
    world.Run(1.0f);
    EXPECT_NEAR(a.NormalizedTime(), 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, BadStateDataIsReportedAndRepaired) {
    AnimatorState broken = State("Broken", 0);
    broken.Transitions = {{"Nowhere", "", host::ConditionMode::If, 0, true}};
    broken.Show = {{"Ghost", {{0, true}}}};
    Animator& a = Make({broken});
    const host::Log& log = world.engine.log();
    EXPECT_TRUE(log.Contains("Animator on 'Banner': States[0] 'Broken': Length 0 must be above 0; using 1"));
    EXPECT_TRUE(log.Contains("Transitions[0].To 'Nowhere' is no state of layer 0"));
    EXPECT_TRUE(log.Contains("Show[0].Child 'Ghost' is not a child of the object"));
    // Two seconds run past the repaired length of 1, so the transition to the missing state does
    // come due.
    world.Run(2.0f);  // the broken transition is skipped, the frame goes on
    EXPECT_TRUE(a.IsInState("Broken"));
    EXPECT_EQ(a.ClipLength("Broken"), 1.0f);
}

}  // namespace
