// The shipped game scene worked with keys and gamepad buttons: the focus order of the start
// screen, the map and the pause pop-up, the pause and back keys in a level.
#include "aircraft/ShooterTester.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/FocusNavigator.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/ContinuePopup.hpp"
#include "screens/PauseUIManager.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class KeyboardMenus : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetScreen(540, 960);
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        world.Step();
        ui = game::UIController::Instance;
        ASSERT_NE(ui, nullptr);
    }

    void Press(const char* key) {
        world.input().PushKey(key, true);
        world.Step();
        world.input().PushKey(key, false);
        world.Step();
    }
    // Down and up within one frame, as a browser page can deliver a quick press.
    void Tap(const char* key) {
        world.input().PushKey(key, true);
        world.input().PushKey(key, false);
        world.Step();
    }
    bool Shown(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        return go && go->activeInHierarchy();
    }
    // The buttons the focus can reach, in its order, by name.
    std::vector<std::string> Order() {
        std::vector<host::Button*> buttons;
        navigator().Candidates(buttons);
        std::vector<std::string> names;
        for (const host::Button* b : buttons) names.push_back(b->gameObject().name());
        return names;
    }
    std::string Focused() {
        const host::Button* b = navigator().highlighted();
        return b ? b->gameObject().name() : "(none)";
    }
    host::FocusNavigator& navigator() { return world.engine.Get<host::FocusNavigator>(); }
    host::GameObject* PausePopUp() {
        auto* pause = world.engine.FindObjectOfType<game::PauseUIManager>(true);
        return pause ? &pause->gameObject() : nullptr;
    }

    // From the consent screen to the start screen with the keys.
    void ToStartScreen() {
        Press("Down");
        Press("Down");
        ASSERT_EQ(Focused(), "Accept");
        Press("Return");
        world.Run(0.3f);
        ASSERT_TRUE(Shown("Canvas/StartScreen"));
    }

    test::UiWorld world;
    host::Scene* scene = nullptr;
    game::UIController* ui = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(KeyboardMenus, TheStartScreenInScreenOrderAndReturnPlays) {
    ToStartScreen();
    world.Run(0.5f);
    EXPECT_EQ(Order(), (Names{"LanguageStartButton", "Tap", "TilePathButton"}));
    EXPECT_EQ(Focused(), "Tap");  // the start screen's own button comes first
    Press("Right");
    EXPECT_EQ(Focused(), "TilePathButton");
    Press("Right");
    EXPECT_EQ(Focused(), "LanguageStartButton");  // round again
    Press("Down");
    EXPECT_EQ(Focused(), "Tap");
    Press("Return");
    world.Run(0.8f);
    EXPECT_TRUE(Shown("Canvas/IngameLayout"));
    EXPECT_FALSE(ui->Paused());
    EXPECT_EQ(Focused(), "(none)") << "no highlight while flying";
}

TEST_F(KeyboardMenus, ThePausePopUpAndTheMapInScreenOrder) {
    ToStartScreen();
    Press("Return");
    world.Run(0.8f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    Press("P");
    world.Run(0.3f);
    ASSERT_NE(PausePopUp(), nullptr);
    EXPECT_EQ(Order(), (Names{"Continue", "Restart", "Map"}));
    EXPECT_EQ(Focused(), "(none)");  // hidden until a key asks for it
    Press("Down");
    EXPECT_EQ(Focused(), "Continue");
    Press("Down");
    Press("Down");
    EXPECT_EQ(Focused(), "Map");
    Press("Return");
    world.Run(0.6f);
    ASSERT_TRUE(Shown("Canvas/MapScreen"));
    // The strip shows one card at a time: its play button, then the end panel below it.
    EXPECT_EQ(Order(), (Names{"Settings", "TreasureBox", "PlayButton", "Gun1", "Gun2", "Gun3", "Gun4", "Planes", "Shop"}));
    EXPECT_EQ(Focused(), "PlayButton");  // the card of the first level without a score
    Press("Down");
    EXPECT_EQ(Focused(), "Gun1");
    Press("Up");
    EXPECT_EQ(Focused(), "PlayButton");
    // Back asks whether to quit; the focus goes to staying.
    Press("Escape");
    world.Step();  // the dialog came up after this frame's focus check
    ASSERT_TRUE(Shown("Canvas/QuitPopUp"));
    EXPECT_EQ(Order(), (Names{"Yes", "No"}));
    EXPECT_EQ(Focused(), "No");
    Press("Return");
    world.Step();
    EXPECT_FALSE(Shown("Canvas/QuitPopUp"));
    EXPECT_FALSE(world.engine.Get<host::Platform>().app().quitRequested());
    EXPECT_EQ(Focused(), "PlayButton");  // back on the map's first choice
    // A tap hides the highlight; the mouse and the keys live side by side.
    world.MoveTo({10, 10});
    world.Step();
    EXPECT_EQ(Focused(), "(none)");
}

struct PauseCase {
    const char* first;   // pressed in the level
    const char* second;  // pressed on the pause pop-up
    bool withinOneFrame;  // each key down and up in a single frame
};

TEST_F(KeyboardMenus, ThePauseAndBackKeysOpenAndCloseThePausePopUpOnce) {
    ToStartScreen();
    Press("Return");
    world.Run(0.8f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    const PauseCase cases[] = {
        {"P", "P", false},       {"Escape", "Escape", false}, {"Pad Start", "Pad Start", false},
        {"Pad B", "Pad B", false}, {"P", "Pad B", false},       {"Pad Start", "Back", false},
        {"Escape", "Escape", true}, {"P", "P", true},            {"P", "Escape", true},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second + (c.withinOneFrame ? " (within one frame)" : ""));
        c.withinOneFrame ? Tap(c.first) : Press(c.first);
        world.Run(0.3f);
        EXPECT_NE(PausePopUp(), nullptr);
        EXPECT_TRUE(ui->Paused());
        c.withinOneFrame ? Tap(c.second) : Press(c.second);
        world.Run(0.5f);
        EXPECT_EQ(PausePopUp(), nullptr);
        EXPECT_FALSE(ui->Paused());
    }
    Press("Return");  // neither pause nor back
    EXPECT_EQ(PausePopUp(), nullptr);
}

TEST_F(KeyboardMenus, TheReviveOfferIsAnsweredWithTheKeysAndPlayGoesOn) {
    ToStartScreen();
    Press("Return");
    world.Run(0.8f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    ASSERT_NE(game::ShooterTester::Instance, nullptr);
    game::ShooterTester::Instance->HitOnPlayer();  // the tutorial's one shield
    world.Run(1.5f);
    ASSERT_NE(ui->EndlessContinuePopup, nullptr);
    ASSERT_TRUE(ui->EndlessContinuePopup->gameObject().activeInHierarchy());
    ASSERT_TRUE(ui->EndlessContinuePopup->TutorialContinue->activeInHierarchy());  // free in the tutorial
    Press("Down");
    EXPECT_EQ(Focused(), ui->EndlessContinuePopup->TutorialContinue->name());
    Press("Return");
    world.Run(0.5f);
    EXPECT_FALSE(ui->EndlessContinuePopup->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->Paused());
    EXPECT_EQ(Focused(), "(none)");
}

}  // namespace
