// The consent screen before the first start.
#include "host/anim/Animator.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedAppServices.hpp"
#include "run/PrivacyPolicyPopUp.hpp"
#include "run/RunWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the consent screen inside the full run world. The animator and the popup are added to the
// screen after Build, and scripted app services record the addresses opened.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build();  // a new player: no consent stored
        // The platform owns the services; this pointer is borrowed from it to read what was
        // opened.
        app = &world.engine.Get<host::Platform>().Install(
            std::make_unique<host::ScriptedAppServices>(world.engine.log()));
        host::GameObject& screen = *world.ui->PrivacyPolicyScreen;
        auto& animator = screen.AddComponent<host::Animator>();
        host::AnimatorState idle, close;
        idle.Name = "Idle";
        close.Name = "Close";
        close.Length = 0.25f;
        animator.States = {idle, close};
        popup = &screen.AddComponent<game::PrivacyPolicyPopUp>();
    }
    std::vector<std::string> Expected(int times) const {
        return std::vector<std::string>(static_cast<std::size_t>(times), std::string(popup->PrivacyUrl));
    }

    test::RunWorld world;
    host::ScriptedAppServices* app = nullptr;
    game::PrivacyPolicyPopUp* popup = nullptr;
};

TEST_F(ConsentTest, ReviewOpensThePolicyAndAcceptHandsOverToTheStartScreen) {
    ASSERT_TRUE(world.Shown(world.ui->PrivacyPolicyScreen));
    popup->ButtonReview();
    EXPECT_EQ(app->openedAddresses, Expected(1));
    world.Step(5);
    popup->ButtonReview();  // reviewing is not consenting: the screen stays open
    EXPECT_EQ(app->openedAddresses, Expected(2));

    popup->ButtonAccept();
    // Consent is stored within the click itself, while the closing animation is looked for one
    // step later.
    EXPECT_EQ(world.save->Consensus, 1);
    world.Step();
    EXPECT_TRUE(popup->GetComponent<host::Animator>()->IsInState("Close"));
    // "Close" lasts 0.25 s, so the start screen must still be held back at about 0.2 s and be on
    // show by about 0.3 s.
    world.Run(0.2f);
    EXPECT_FALSE(world.Shown(world.ui->StartScreen));
    world.Run(0.1f);
    EXPECT_TRUE(world.Shown(world.ui->StartScreen));
    EXPECT_FALSE(world.Shown(world.ui->PrivacyPolicyScreen));
}

TEST_F(ConsentTest, ButtonsAreIgnoredOnceClosingHasBegun) {
    popup->ButtonAccept();
    // Without this step the second accept would come before the closing state that the test is
    // about.
    world.Step();  // closing begins
    world.save->Consensus = 0;  // so a second accept would show
    popup->ButtonAccept();
    popup->ButtonReview();
    EXPECT_EQ(world.save->Consensus, 0);
    EXPECT_TRUE(app->openedAddresses.empty());
    world.Run(0.3f);
    EXPECT_TRUE(world.Shown(world.ui->StartScreen));
}

}  // namespace
