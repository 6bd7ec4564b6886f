// The language chooser and the labels that follow the language.
#include "host/data/Content.hpp"
#include "host/data/Spawn.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/Text.hpp"
#include "run/LanguageButton.hpp"
#include "run/LanguagePopUp.hpp"
#include "run/Localize.hpp"
#include "run/RunWorld.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Built from the source directory, so the fixtures are found whatever directory the tests are
// started from.
const std::string kFixtures = std::string(SKYRUSH_SOURCE_DIR) + "/tests/run/startup_fixtures";

// Spawns the chooser from a fixture template and gives the tests short access to its buttons. The
// content directory has to be set before the spawn, because the template is looked up there.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine.Get<host::Content>().SetDirectory(kFixtures);
        host::GameObject* go = host::Spawn(host::TemplateRef{"LanguageChooser"}, world.scene);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null chooser.
        ASSERT_NE(go, nullptr);
        chooser = go->GetComponent<game::LanguagePopUp>();
        world.Step();
        // Button(i) indexes without a bounds check, so the tests rely on there being buttons 0 to
        // 4.
        ASSERT_EQ(chooser->buttons().size(), 5u);
    }
    host::Localization& localization() { return world.engine.Get<host::Platform>().localization(); }
    game::LanguageButton& Button(int i) { return *chooser->buttons()[static_cast<std::size_t>(i)]; }
    bool Selected(int i) { return Button(i).SelectedObject->activeSelf(); }

    test::UiWorld world;
    game::LanguagePopUp* chooser = nullptr;
};

TEST_F(LanguageTest, OneButtonPerLanguageWithNameFlagAndSelection) {
    EXPECT_EQ(Button(0).LocaleText->text(), "English");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "a" of "ais" would become part of \xA7.
    EXPECT_EQ(Button(1).LocaleText->text(), "Fran\xC3\xA7" "ais");
    EXPECT_EQ(Button(1).LangImage->Sprite, "flag_fr");
    EXPECT_TRUE(Button(1).LangImage->gameObject().activeSelf());
    // Suomi has no flag entry: its button has no image.
    EXPECT_EQ(Button(4).LocaleText->text(), "Suomi");
    EXPECT_FALSE(Button(4).LangImage->gameObject().activeSelf());
    // The current language is marked and cannot be chosen again.
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Button(0).button()->IsInteractable());
    EXPECT_FALSE(Selected(1));
    EXPECT_TRUE(Button(1).button()->IsInteractable());
    // The template itself is hidden and its parent shown again.
    EXPECT_FALSE(chooser->LocaleButton->gameObject().activeSelf());
    EXPECT_TRUE(chooser->LocaleButton->transform().parent()->gameObject().activeSelf());
    // The buttons in the list are separate objects; the hidden template is not one of them.
    for (int i = 0; i < 5; ++i) EXPECT_NE(&Button(i), chooser->LocaleButton);
}

TEST_F(LanguageTest, AClickSwitchesTheLanguageAndEveryTranslatedLabel) {
    host::GameObject& shown = world.Create("Tap");
    auto& tap = shown.AddComponent<host::Text>();
    tap.SetText("TAP TO PLAY");
    // No Term is given, so the label's own text, "TAP TO PLAY", serves as the key to translate.
    shown.AddComponent<game::Localize>();
    host::GameObject& hidden = world.scene.CreateDormant("Pause");
    // Inactive, so this label is not on show when the language changes.
    hidden.SetActive(false);
    auto& pause = hidden.AddComponent<host::Text>();
    hidden.AddComponent<game::Localize>().Term = "PAUSE";
    world.scene.Awaken(hidden);
    world.Step();
    EXPECT_EQ(tap.text(), "TAP TO PLAY");

    Button(1).button()->Press();  // Français
    EXPECT_EQ(localization().CurrentLanguage(), "fr");
    // The mark and the clickable state move within the click, whereas the labels are read after a
    // step.
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Button(0).button()->IsInteractable());
    EXPECT_FALSE(Button(1).button()->IsInteractable());
    world.Step();
    EXPECT_EQ(tap.text(), "TOUCHEZ POUR JOUER");
    // No step follows, so the label must take its text in the act of being shown.
    hidden.SetActive(true);
    EXPECT_EQ(pause.text(), "PAUSE");  // French "PAUSE" is the same word
    Button(2).button()->Press();      // Deutsch
    world.Step();
    EXPECT_EQ(tap.text(), "TIPPEN ZUM SPIELEN");
}

TEST_F(LanguageTest, AnIndexOutsideTheListIsIgnored) {
    // With five languages the valid indices run from 0 to 4, so 5 is the first one past the end.
    chooser->ButtonChange(5);
    chooser->ButtonChange(-1);
    EXPECT_EQ(localization().CurrentLanguage(), "en");
    EXPECT_TRUE(Selected(0));
}

// One tap could both open the chooser and start the game. The test makes sure that it only opens
// the chooser, and that the start screen works again afterwards.
TEST(LanguageFromStartTest, TheStartScreenWaitsBehindTheChooser) {
    test::RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.engine.Get<host::Content>().SetDirectory(kFixtures);
    world.ui->LanguagePopUpTemplate = {"LanguageChooser"};
    world.Step();
    ASSERT_TRUE(world.Shown(world.ui->StartScreen));

    // A language button on the start screen: the release that clicks it is also the
    // release the start screen waits for.
    host::RectTransform& startRect = *world.ui->StartScreen->GetComponent<host::RectTransform>();
    host::RectTransform& languageRect = world.MakeBox("Language", startRect, {0, 0}, {300, 150});
    game::UIController* ui = world.ui;
    // The lambda copies the controller pointer, so the listener does not depend on the local
    // variable.
    languageRect.gameObject().AddComponent<host::Button>().AddListener([ui] { ui->ShowLanguages(); });
    world.TapScreen();
    auto* chooser = world.Find<game::LanguagePopUp>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(world.Shown(world.ui->StartScreen));
    // The same wait brings up the map at the end of the test, so its absence here shows that the
    // tap was not taken as a start.
    world.Run(0.5f);
    EXPECT_FALSE(world.Shown(world.ui->MapScreen));

    chooser->GetComponent<host::Popup>()->Close();
    // Gives the popup time to close and be destroyed; only then is the start screen expected back.
    world.Run(0.4f);
    EXPECT_EQ(world.Find<game::LanguagePopUp>(), nullptr);
    EXPECT_TRUE(world.Shown(world.ui->StartScreen));
    world.Tap({540, 300});  // away from the language button
    world.Run(0.5f);
    EXPECT_TRUE(world.Shown(world.ui->MapScreen));
}

}  // namespace
