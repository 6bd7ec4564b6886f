// The achievements screen of the shipped game scene and the button that opens it.
#include "host/ui/Text.hpp"
#include "persistence/CloudWorld.hpp"
#include "run/UIController.hpp"
#include "services/AchievementsScreen.hpp"
#include "services/PlayServicesGameCenterButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CloudWorld;

TEST(AchievementsScreen, SignedOutTheButtonSignsInFirstAndOpensNothing) {
    CloudWorld w;
    // Signed out, this call is used up by the sign-in. The player ends up logged in, but the
    // screen does not open by itself afterwards and needs another press.
    w.center().ShowAchievementUi();
    w.Settle(30);
    EXPECT_TRUE(w.center().LoggedIn);
    EXPECT_EQ(w.world.engine.FindObjectOfType<game::AchievementsScreen>(), nullptr);
}

TEST(AchievementsScreen, ListsEveryAchievementWithWhatWasEarned) {
    CloudWorld w;
    w.SignIn();
    w.center().SubmitBossAchievement(3);
    // Writing 5 directly lets a single upgrade reach 6, the level that unlocks SHARP EYE. Together
    // with boss 3 that makes two of the eight achievements.
    w.guns().CriticalUpgrade = 5;
    w.guns().Upgrade(game::UpgradeType::Critical, 1);  // 5 to 6: reported
    w.center().ShowAchievementUi();
    w.Settle(30);
    auto* screen = w.world.engine.FindObjectOfType<game::AchievementsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CountText->text(), "2 / 8");

    std::vector<std::string> rows;
    // Rows are read in child order, so the expected list pins the order on screen as well as each
    // name and state.
    for (host::Transform* row : screen->Content->transform().children()) {
        auto* item = row->gameObject().GetComponent<game::AchievementItem>();
        ASSERT_NE(item, nullptr);
        rows.push_back(item->Name->text() + " " + item->State->text());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"SHARP EYE UNLOCKED", "HEAVY CANNON LOCKED", "IRON SHIELDS LOCKED",
                                              "FIRST BOSS DOWN LOCKED", "SECOND BOSS DOWN LOCKED",
                                              "THIRD BOSS DOWN UNLOCKED", "FOURTH BOSS DOWN LOCKED",
                                              "FIFTH BOSS DOWN LOCKED"}));
    // More rows than the view holds: the list scrolls.
    EXPECT_GT(screen->Content->size().y, screen->Content->transform().parent()->gameObject().GetComponent<host::RectTransform>()->size().y);
}

TEST(AchievementsScreen, TheButtonShowsItsContentWithinTwoSecondsOfASignIn) {
    CloudWorld w;
    // The button lives in the settings pop-up, so that must be open before the button can be
    // found.
    game::UIController::Instance->ShowSettings();
    w.Settle(30);
    auto* button = w.world.engine.FindObjectOfType<game::PlayServicesGameCenterButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ButtonContent->activeSelf());
    EXPECT_TRUE(button->AndroidMesh->activeSelf());
    EXPECT_FALSE(button->IOSMesh->activeSelf());
    w.SignIn();
    // The button looks at the sign-in state periodically, so 2.2 s is enough for one check to fall
    // after the change. Signing out is noticed in the same way, which is why the wait is repeated
    // below.
    w.world.Run(2.2f);
    EXPECT_TRUE(button->ButtonContent->activeSelf());
    w.center().ButtonSignOut();
    w.world.Run(2.2f);
    EXPECT_FALSE(button->ButtonContent->activeSelf());
}

TEST(AchievementsScreen, TheButtonOpensWithTheSignInStateAlreadyShown) {
    struct Case {
        bool signedIn;
        bool contentShown;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.signedIn ? "signed in" : "signed out");
        CloudWorld w;
        // The sign-in happens before the settings open. The button must therefore read the state
        // when it starts, since two settling steps are too short for the periodic check to correct
        // a wrong first display.
        if (c.signedIn) w.SignIn();
        w.Settle(30);
        game::UIController::Instance->ShowSettings();
        w.Settle(2);  // the pop-up's first frames: its button has started, no periodic check yet
        auto* button = w.world.engine.FindObjectOfType<game::PlayServicesGameCenterButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ButtonContent->activeSelf(), c.contentShown);
    }
}

}  // namespace
