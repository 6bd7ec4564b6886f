// The language chooser reached from the real game scene's start screen, wired as the scene
// places it: the start-screen button template calling UIController.ShowLanguages, the chooser
// template as the language pop-up, and a translated label on the start screen.
#include "host/data/SceneLoader.hpp"
#include "host/data/Spawn.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "run/LanguageButton.hpp"
#include "run/LanguagePopUp.hpp"
#include "run/Localize.hpp"
#include "run/UIController.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class StartScreenLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        // Loads the game scene directly, without passing through the splash in scene 0.
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        world.Step();
        ui = game::UIController::Instance;
        ASSERT_NE(ui, nullptr);
        // This world has no stored consent, so the privacy screen comes first and must be accepted
        // to reach the start screen. A failed assertion inside TapOn would not stop SetUp, hence
        // the check after the wait.
        TapOn(Object("Canvas/PrivacyPolicyScreen/Panel/Accept"));
        world.Run(0.3f);
        ASSERT_TRUE(ui->StartScreen->activeInHierarchy());

        ui->LanguagePopUpTemplate = {"LanguageChooser"};
        host::GameObject* button = host::Spawn(host::TemplateRef{"LanguageStartButton"}, ui->StartScreen->transform());
        ASSERT_NE(button, nullptr);
        languageButton = button;
        host::Button* click = button->GetComponent<host::Button>();
        // The listener is given as names: target object, component and method. Replacing the list
        // at run time does not bind those names, so ResolveListeners has to follow before the
        // button is tapped.
        click->OnClick = {{&Object("Canvas"), "UIController", "ShowLanguages", ""}};
        click->ResolveListeners();
        tapLabel = Object("Canvas/StartScreen/Tap/Label").GetComponent<host::Text>();
        tapLabel->gameObject().AddComponent<game::Localize>();
    }

    // The search includes hidden objects, so tests can ask whether a closed screen is active.
    host::GameObject& Object(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    // Corners 0 and 2 are opposite, so their mean is the centre: (0, 0) and (200, 100) give (100,
    // 50). The object must be shown, or the tap would land on whatever is there instead.
    void TapOn(host::GameObject& go) {
        ASSERT_TRUE(go.activeInHierarchy()) << go.name() << " is not shown";
        auto corners = go.GetComponent<host::RectTransform>()->GetWorldCorners();
        world.Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    }

    // The path starts below the chooser itself, whereas Object searches from the top of the scene.
    static host::GameObject& Child(game::LanguagePopUp& chooser, const char* path) {
        host::Transform* t = chooser.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }

    test::UiWorld world;
    host::Scene* scene = nullptr;
    game::UIController* ui = nullptr;
    host::GameObject* languageButton = nullptr;
    host::Text* tapLabel = nullptr;
};

TEST_F(StartScreenLanguage, ChoosingALanguageTranslatesTheStartScreenAndReturnsToIt) {
    EXPECT_EQ(tapLabel->text(), "TAP TO PLAY");
    TapOn(*languageButton);
    auto* chooser = world.engine.FindObjectOfType<game::LanguagePopUp>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(ui->StartScreen->activeInHierarchy());
    world.Run(0.3f);  // the pop-up grows in
    ASSERT_EQ(chooser->buttons().size(), 5u);

    TapOn(chooser->buttons()[1]->gameObject());  // Français
    EXPECT_EQ(world.engine.Get<host::Platform>().localization().CurrentLanguage(), "fr");
    // The title and the buttons are checked a frame after the choice. The chosen language's own
    // button then no longer takes presses.
    world.Step();
    EXPECT_EQ(Child(*chooser, "Panel/Title").GetComponent<host::Text>()->text(), "LANGUE");
    EXPECT_FALSE(chooser->buttons()[1]->button()->IsInteractable());

    TapOn(Child(*chooser, "Panel/Close"));
    world.Run(0.4f);
    // Hidden objects are searched too, so the chooser has been removed and not just closed.
    EXPECT_EQ(world.engine.FindObjectOfType<game::LanguagePopUp>(true), nullptr);
    ASSERT_TRUE(ui->StartScreen->activeInHierarchy());
    // The label was hidden while the language changed, so this shows that it catches up when its
    // screen returns.
    EXPECT_EQ(tapLabel->text(), "TOUCHEZ POUR JOUER");
    // The tap on Close must not also count as a tap on the start screen, which would open the map
    // or a level.
    EXPECT_FALSE(Object("Canvas/MapScreen").activeInHierarchy());
    EXPECT_FALSE(Object("Canvas/IngameLayout").activeInHierarchy());

    // The next tap away from the button leaves the start screen as usual: a new player
    // goes into the first level.
    world.Tap({540, 400});
    world.Run(0.8f);
    EXPECT_TRUE(Object("Canvas/IngameLayout").activeInHierarchy());
}

}  // namespace
