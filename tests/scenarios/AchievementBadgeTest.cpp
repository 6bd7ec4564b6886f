// The new-achievement badges of the real game scene: an unlock marks the map's settings
// button and, inside the settings pop-up, its achievements button, until the achievements
// screen has been open.
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/RectTransform.hpp"
#include "screens/PauseScreen.hpp"
#include "services/AchievementsScreen.hpp"
#include "services/GameCenter.hpp"
#include "support/GameSceneFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class AchievementBadge : public test::GameSceneFixture {
protected:
    void SetUp() override {
        world.engine.Get<host::Platform>().store().Save("IteU", std::int32_t{2});  // past the free-shield tutorial
        LoadOnTheMapAsAReturningPlayer();
        center = game::GameCenter::Instance;
        ASSERT_NE(center, nullptr);
        center->Authenticate();  // the local services sign in at once
        ASSERT_TRUE(center->LoggedIn);
    }

    bool MenuBadge() { return Object("Canvas/MapScreen/Settings/Mark").activeInHierarchy(); }
    game::PauseScreen* Settings() { return world.engine.FindObjectOfType<game::PauseScreen>(); }
    host::GameObject& InSettings(const std::string& path) { return Settings()->transform().Find(path)->gameObject(); }
    // Opens the settings pop-up from the map and tells whether its achievements button is marked.
    bool TabBadgeInFreshSettings() {
        TapOn(Object("Canvas/MapScreen/Settings"));
        world.Run(0.5f);
        EXPECT_NE(Settings(), nullptr);
        if (!Settings()) return false;
        const bool marked = InSettings("Panel/Achievements/Mark").activeInHierarchy();
        TapOn(InSettings("Panel/Close"));
        world.Run(0.5f);
        EXPECT_EQ(Settings(), nullptr);
        return marked;
    }

    game::GameCenter* center = nullptr;
};

TEST_F(AchievementBadge, AnUnlockMarksTheWayToTheAchievementsScreenUntilItHasBeenOpen) {
    EXPECT_FALSE(MenuBadge());
    EXPECT_FALSE(TabBadgeInFreshSettings());

    center->SubmitBossAchievement(1);
    EXPECT_TRUE(MenuBadge());  // at once, on the shown map
    EXPECT_TRUE(TabBadgeInFreshSettings());
    EXPECT_TRUE(MenuBadge());  // the settings alone are not the achievements

    // The achievements screen, opened from the settings, clears both.
    TapOn(Object("Canvas/MapScreen/Settings"));
    world.Run(0.5f);
    ASSERT_NE(Settings(), nullptr);
    host::GameObject& tabBadge = InSettings("Panel/Achievements/Mark");
    EXPECT_TRUE(tabBadge.activeInHierarchy());
    TapOn(InSettings("Panel/Achievements"));
    world.Run(0.5f);
    auto* achievements = world.engine.FindObjectOfType<game::AchievementsScreen>();
    ASSERT_NE(achievements, nullptr);
    EXPECT_FALSE(tabBadge.activeInHierarchy());
    EXPECT_FALSE(MenuBadge());
    achievements->CloseButton();
    world.Run(0.5f);
    TapOn(InSettings("Panel/Close"));
    world.Run(0.5f);
    EXPECT_FALSE(TabBadgeInFreshSettings());

    // The same achievement again is nothing new; another one is.
    center->SubmitBossAchievement(1);
    EXPECT_FALSE(MenuBadge());
    center->SubmitBossAchievement(2);
    EXPECT_TRUE(MenuBadge());
}

}  // namespace
