// The start screen of the real game scene: its tap leaves the screen only when it did not
// land on an interface element, and the back key closes what is on top before anything else.
#include "host/data/SceneLoader.hpp"
#include "host/ui/RectTransform.hpp"
#include "run/LanguagePopUp.hpp"
#include "run/UIController.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class StartScreenTap : public ::testing::Test {
protected:
    void SetUp() override {
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        world.Step();
        ui = game::UIController::Instance;
        ASSERT_NE(ui, nullptr);
        TapOn(Object("Canvas/PrivacyPolicyScreen/Panel/Accept"));
        world.Run(0.3f);
        ASSERT_TRUE(OnStartScreen());
    }

    host::GameObject& Object(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    static glm::vec2 Centre(host::GameObject& go) {
        auto corners = go.GetComponent<host::RectTransform>()->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    void TapOn(host::GameObject& go) {
        ASSERT_TRUE(go.activeInHierarchy()) << go.name() << " is not shown";
        world.Tap(Centre(go));
    }
    void PressBack() {
        world.input().PushKey("Escape", true);
        world.Step();
        world.input().PushKey("Escape", false);
        world.Step();
    }
    bool OnStartScreen() { return ui->StartScreen->activeInHierarchy(); }
    bool RunStarted() {
        return Object("Canvas/IngameLayout").activeInHierarchy() || Object("Canvas/MapScreen").activeInHierarchy() ||
               !OnStartScreen();
    }
    game::LanguagePopUp* Chooser() { return world.engine.FindObjectOfType<game::LanguagePopUp>(true); }
    host::GameObject& QuitDialog() { return *ui->QuitPopUp; }

    test::UiWorld world;
    host::Scene* scene = nullptr;
    game::UIController* ui = nullptr;
};

TEST_F(StartScreenTap, AnsweringNoOnTheQuitDialogDoesNotStartARun) {
    PressBack();
    ASSERT_TRUE(QuitDialog().activeInHierarchy());
    TapOn(Object("Canvas/QuitPopUp/Panel/No"));
    EXPECT_FALSE(QuitDialog().activeInHierarchy());
    world.Run(1);
    EXPECT_FALSE(RunStarted());

    // A tap on the screen itself still starts the run.
    world.Tap({540, 700});
    world.Run(1);
    EXPECT_TRUE(Object("Canvas/IngameLayout").activeInHierarchy());
}

TEST_F(StartScreenTap, ClosingTheLanguageChooserDoesNotStartARun) {
    TapOn(Object("Canvas/StartScreen/LanguageStartButton"));
    ASSERT_NE(Chooser(), nullptr);
    world.Run(0.3f);
    host::Transform* close = Chooser()->transform().Find("Panel/Close");
    ASSERT_NE(close, nullptr);
    TapOn(close->gameObject());
    world.Run(1);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_TRUE(OnStartScreen());
    EXPECT_FALSE(RunStarted());
}

// A press that begins on a button and slides off before the release is not a tap either.
TEST_F(StartScreenTap, APressThatBeganOnAButtonDoesNotStartARun) {
    world.Down(Centre(Object("Canvas/StartScreen/LanguageStartButton")));
    world.Step();
    world.MoveTo({540, 700});
    world.Step();
    world.Up({540, 700});
    world.Run(1);
    EXPECT_FALSE(RunStarted());
}

TEST_F(StartScreenTap, TheBackKeyClosesTheLanguageChooserBeforeOpeningTheQuitDialog) {
    TapOn(Object("Canvas/StartScreen/LanguageStartButton"));
    world.Run(0.3f);
    ASSERT_NE(Chooser(), nullptr);
    PressBack();
    EXPECT_FALSE(QuitDialog().activeInHierarchy());
    world.Run(0.5f);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_TRUE(OnStartScreen());

    // With nothing open, the back key asks whether to quit, and again hides the question.
    PressBack();
    EXPECT_TRUE(QuitDialog().activeInHierarchy());
    PressBack();
    EXPECT_FALSE(QuitDialog().activeInHierarchy());
    EXPECT_FALSE(RunStarted());
}

}  // namespace
