/*
 * Exercises the loading effect, where a single call to ShowEffect both picks a tip for the label
 * and plays the "Loading" animation. The current language decides whether there is a tip at all,
 * but it has no say in the animation.
 */
#include "host/anim/Animator.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Text.hpp"
#include "run/GameTips.hpp"
#include "run/LoadingScreen.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::GameObject& go = world.Create("Loading");
        tip = &go.AddComponent<host::Text>();
        animator = &go.AddComponent<host::Animator>();
        host::AnimatorState idle, loading;
        idle.Name = "Idle";
        loading.Name = "Loading";
        loading.Length = 0.6f;
        animator->States = {idle, loading};
        screen = &go.AddComponent<game::LoadingScreen>();
        screen->TipText = tip;
        screen->LoadingAnimator = animator;
    }
    host::Localization& localization() { return world.engine.Get<host::Platform>().localization(); }

    test::TestWorld world;
    host::Text* tip = nullptr;
    host::Animator* animator = nullptr;
    game::LoadingScreen* screen = nullptr;
};

TEST_F(LoadingScreenTest, AnEnglishPlayerGetsATipFromTheDozen) {
    const auto& tips = game::GameTips::English();
    ASSERT_EQ(tips.size(), 12u);
    EXPECT_EQ(screen->GameTips, tips);  // the default when scene data lists none
    std::set<std::string> seen;
    // With even odds, a given tip is missed by all 200 draws with a chance of (11/12)^200, about 3
    // in 100 million, so seeing all twelve is as good as certain.
    for (int i = 0; i < 200; ++i) {
        screen->ShowEffect();
        ASSERT_NE(std::find(tips.begin(), tips.end(), tip->text()), tips.end()) << tip->text();
        seen.insert(tip->text());
    }
    EXPECT_EQ(seen.size(), tips.size());  // the last tip is reachable too
    EXPECT_TRUE(animator->IsInState("Loading"));
}

TEST_F(LoadingScreenTest, AFrenchPlayerGetsNoTip) {
    // An English tip is shown first, so the empty text after the switch proves that the label is
    // cleared and not merely left unfilled.
    screen->ShowEffect();
    ASSERT_FALSE(tip->text().empty());
    ASSERT_TRUE(localization().SetLanguage("fr"));
    screen->ShowEffect();
    EXPECT_EQ(tip->text(), "");
    EXPECT_TRUE(animator->IsInState("Loading"));  // the effect itself still plays
}

}  // namespace
