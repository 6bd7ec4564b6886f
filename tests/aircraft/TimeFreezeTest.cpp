/*
 * Checks that the screen effect, the slowed animator and the blue world tint follow the UI's
 * boom-time flag on and off. The fixture builds one object with the screen effect and another with
 * an animator to slow, and the tests flip the flag through the UI controller and step the world so
 * the components can react. The effect's states change once per flip, while the tint fades over
 * several frames.
 */
#include "aircraft/TimeFreezeAnimator.hpp"
#include "aircraft/TimeFreezeEffect.hpp"
#include "host/anim/Animator.hpp"
#include "host/render/RenderSettings.hpp"
#include "run/UIController.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

class TimeFreezeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = &world.Create("UI").AddComponent<game::UIController>();
        // Created dormant so that the animator, its states and the reference to it are all in
        // place before Awaken starts the components.
        host::GameObject& effect = world.scene.CreateDormant("Effect");
        effectAnimator = &effect.AddComponent<host::Animator>();
        // The order matters: idle comes first and is the state the animator is in before any
        // freeze.
        for (const char* name : {"idle", "timeFreezeOn", "timeFreezeOff"}) {
            host::AnimatorState state;
            state.Name = name;
            effectAnimator->States.push_back(state);
        }
        freezeEffect = &effect.AddComponent<game::TimeFreezeEffect>();
        freezeEffect->effectAnimator = effectAnimator;
        world.scene.Awaken(effect);

        host::GameObject& slowed = world.Create("Slowed");
        slowedAnimator = &slowed.AddComponent<host::Animator>();
        freezeAnimator = &slowed.AddComponent<game::TimeFreezeAnimator>();
        freezeAnimator->slowedAnimator = slowedAnimator;
        // Sets full speed as the starting value, so that the drop to 0.1 and the return to 1 can
        // be told apart from an unset parameter.
        slowedAnimator->SetFloat("slowdown", 1);
        world.Step();
    }

    test::TestWorld world;
    game::UIController* ui = nullptr;
    host::Animator* effectAnimator = nullptr;
    host::Animator* slowedAnimator = nullptr;
    game::TimeFreezeEffect* freezeEffect = nullptr;
    game::TimeFreezeAnimator* freezeAnimator = nullptr;
};

TEST_F(TimeFreezeTest, TheEffectAndTheSlowdownFollowBoomTime) {
    EXPECT_EQ(effectAnimator->CurrentStateName(), "idle");
    ui->SetBoomTime(true);
    world.Step();
    EXPECT_TRUE(freezeEffect->effectOn);
    EXPECT_EQ(effectAnimator->CurrentStateName(), "timeFreezeOn");
    EXPECT_FLOAT_EQ(slowedAnimator->GetFloat("slowdown"), 0.1f);

    // Forces the animator out of the freeze state by hand. If the effect were started again in
    // each frame, the next step would put it back to timeFreezeOn.
    effectAnimator->Play("idle");  // the effect is switched once, not every frame
    world.Step();
    EXPECT_EQ(effectAnimator->CurrentStateName(), "idle");

    ui->SetBoomTime(false);
    world.Step();
    EXPECT_FALSE(freezeEffect->effectOn);
    EXPECT_FALSE(freezeAnimator->effectOn);
    EXPECT_EQ(effectAnimator->CurrentStateName(), "timeFreezeOff");
    EXPECT_FLOAT_EQ(slowedAnimator->GetFloat("slowdown"), 1);
}

}  // namespace

namespace {

// The world turns blue over a quarter second when the freeze starts, even while the game's
// clock stands still, and back when it ends.
TEST_F(TimeFreezeTest, TheFreezeTintsTheWorldBlue) {
    const host::RenderSettings& settings = world.engine.Get<host::RenderSettings>();
    EXPECT_EQ(settings.worldTint, host::Color::white());
    ui->SetBoomTime(true);
    // Stops game time, so the fade has to run on real frame time; it stays stopped for the rest of
    // the test.
    world.engine.time().SetTimeScale(0);
    // Eight frames at 60 a second are 0.133 s, about 0.53 of the quarter-second fade, so the tint
    // must be part way.
    world.Step(8);
    EXPECT_GT(freezeEffect->tint(), 0.3f);
    EXPECT_LT(freezeEffect->tint(), 1.0f);
    EXPECT_LT(settings.worldTint.r, 1.0f);
    // Sixteen frames in all make 0.267 s, just past the quarter second, so the tint is exactly at
    // its end value.
    world.Step(8);
    EXPECT_EQ(settings.worldTint, game::TimeFreezeEffect::kFreezeTint);
    EXPECT_LT(settings.worldTint.r, settings.worldTint.b);  // blue, at a glance
    ui->SetBoomTime(false);
    world.Step(16);
    EXPECT_EQ(settings.worldTint, host::Color::white());

    ui->SetBoomTime(true);
    world.Step(16);
    // Switching the object off restores white at once; no step follows that could fade it.
    freezeEffect->gameObject().SetActive(false);  // a level left mid-freeze keeps no tint
    EXPECT_EQ(settings.worldTint, host::Color::white());
}

}  // namespace
