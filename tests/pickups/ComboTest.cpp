// The kill combo and the floating score pop-ups, in a small level scene built in code.
#include "host/platform/ScriptedLocalization.hpp"
#include "host/render/TextMesh.hpp"
#include "host/ui/Text.hpp"
#include "levels/LevelWorld.hpp"
#include "pickups/ComboController.hpp"
#include "pickups/ScoreEffect.hpp"
#include "pickups/ScoreEffectController.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts in a running level with an empty note, where the combo writes its caption. The
// score is paid when the combo's time window closes, not at the kills, so a test has to let that
// time pass before it checks the result.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripted localization is kept at hand so that a test can change the language and its
        // texts later.
        localization = &world.engine.Get<host::Platform>().Install(std::make_unique<host::ScriptedLocalization>());
        world.Build({2});
        world.StartLevel(0);
        combo = &world.Create("Combo").AddComponent<game::ComboController>();
        // Cleared because an empty caption is itself an expected result.
        world.note->NoteText->SetText("");
    }

    // Kills `count` times, `gap` seconds apart, then waits for the window to close.
    void Kills(int count, float gap) {
        // The gap runs between kills, not before the first. It has to be shorter than the window,
        // or the kills fall into separate combos.
        for (int i = 0; i < count; ++i) {
            if (i > 0) world.Run(gap);
            combo->Combo();
        }
        // The extra 0.1 second carries the clock past the end of the window, when caption and
        // score are settled.
        world.Run(game::ComboController::kComboWindow + 0.1f);
    }

    std::string Caption() const { return world.note->NoteText->text(); }

    test::LevelWorld world;
    host::ScriptedLocalization* localization = nullptr;
    game::ComboController* combo = nullptr;
};

TEST_F(ComboTest, ASingleKillShowsNoCaptionAndAddsNothing) {
    Kills(1, 0);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(world.waves->StageComboScore, 0);
    EXPECT_EQ(combo->CurrentCombo(), 0);
}

// Every kill opens the window anew. Four kills 2 seconds apart take 6 seconds, far longer than one
// window, and still count as one combo.
TEST_F(ComboTest, KillsInsideTheWindowFormOneRatedCombo) {
    struct Case {
        int kills;
        float gap;
        std::string caption;
    };
    // The cases sit on the borders of the ratings: GREAT begins at 5 kills and SUPER at 10. Each
    // kill is worth 10, so 12 kills pay 120.
    for (const Case& c : {Case{4, 2.0f, "COMBO X4"}, Case{2, 0.5f, "COMBO X2"}, Case{5, 0.2f, "GREAT COMBO X5"},
                          Case{9, 0.2f, "GREAT COMBO X9"}, Case{10, 0.2f, "SUPER COMBO X10"},
                          Case{12, 0.1f, "SUPER COMBO X12"}}) {
        world.waves->StageComboScore = 0;
        world.note->NoteText->SetText("");
        Kills(c.kills, c.gap);
        EXPECT_EQ(Caption(), c.caption) << c.kills;
        EXPECT_EQ(world.waves->StageComboScore, 10 * c.kills) << c.kills;
        EXPECT_EQ(combo->CurrentCombo(), 0);
    }
}

// After 2.6 seconds the window has closed, so the second kill returns 1 instead of 2. Two single
// kills pay nothing.
TEST_F(ComboTest, KillsFurtherApartThanTheWindowStartAgain) {
    combo->Combo();
    world.Run(2.6f);
    EXPECT_EQ(combo->Combo(), 1);
    world.Run(3);
    EXPECT_EQ(world.waves->StageComboScore, 0);
}

// The rating alone is looked up, under its English text; the count is added after the translation.
TEST_F(ComboTest, TheCaptionUsesThePlayersLanguage) {
    localization->SetLanguage("de");
    localization->SetText("de", "GREAT COMBO", "GROSSE KOMBO");
    Kills(6, 0.3f);
    EXPECT_EQ(Caption(), "GROSSE KOMBO X6");
}

TEST_F(ComboTest, APauseHoldsTheWindow) {
    combo->Combo();
    combo->Combo();
    world.ui->SetPaused(true);
    // Five seconds would close the window if it ran on during the pause. It closes after the game
    // resumes and pays 20 for the two kills.
    world.Run(5);
    EXPECT_EQ(combo->CurrentCombo(), 2);
    world.ui->SetPaused(false);
    world.Run(2.6f);
    EXPECT_EQ(combo->CurrentCombo(), 0);
    EXPECT_EQ(world.waves->StageComboScore, 20);
}

// The pool is made from the shipped pop-up template.
class ScoreEffectTest : public ComboTest {
protected:
    void SetUp() override {
        ComboTest::SetUp();
        host::GameObject& go = world.Create("Effects");
        effects = &go.AddComponent<game::ScoreEffectController>();
        // The template's name is set before the step, so that the pool can be made from it.
        effects->ScoreEffectTemplate.name = "ScorePopUp";
        world.Step();
    }

    // The index is the place in the pool. Requests take the places in order from 0, so the first
    // request of a test shows in pop-up 0.
    host::GameObject& PopUp(int i) const { return *effects->effects()[static_cast<std::size_t>(i)]; }
    host::TextMesh& Label(int i) const { return *PopUp(i).GetComponent<game::ScoreEffect>()->ScoreText; }

    game::ScoreEffectController* effects = nullptr;
};

TEST_F(ScoreEffectTest, PopUpsShowTheirTextAndColourAndHideAfterTwoSeconds) {
    ASSERT_EQ(effects->effects().size(), 10u);
    for (host::GameObject* e : effects->effects()) EXPECT_FALSE(e->activeSelf());
    // The expected colours are read from the pop-up itself, so a change of colour in the template
    // does not break the test.
    const game::ScoreEffect& look = *PopUp(0).GetComponent<game::ScoreEffect>();

    effects->ShootEffect({3, 0, 1}, 30, false);
    effects->ShootEffect({4, 0, 2}, 60, true);
    effects->ShootCritical({5, 0, 3});
    EXPECT_EQ(Label(0).text, "+30");
    EXPECT_EQ(Label(0).color, look.NumberColor);
    EXPECT_EQ(Label(1).text, "+60");
    EXPECT_EQ(Label(1).color, look.CoinCollectColor);
    EXPECT_EQ(Label(2).text, "CRITICAL");
    EXPECT_EQ(PopUp(1).transform().position(), glm::vec3(4, 0, 2));
    EXPECT_TRUE(PopUp(2).activeSelf());

    // 1.9 and then 2.1 seconds after the requests, just either side of the two second life.
    world.Run(1.9f);
    EXPECT_TRUE(PopUp(0).activeSelf());
    world.Run(0.2f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(PopUp(i).activeSelf()) << i;
}

// Ten requests use up the pool, so the next goes back to place 0 and leaves the counter at 1. At
// the end pop-up 1 is 2.5 seconds old and hidden, while pop-up 0 has run for 1 second since its
// restart.
TEST_F(ScoreEffectTest, TheEleventhRequestReusesTheFirstPopUpAndRestartsIt) {
    for (int i = 0; i < 10; ++i) effects->ShootEffect({float(i), 0, 0}, i, false);
    world.Run(1.5f);
    effects->ShootEffect({20, 0, 0}, 99, false);
    EXPECT_EQ(effects->bulletNumber(), 1);
    EXPECT_EQ(Label(0).text, "+99");
    EXPECT_EQ(PopUp(0).transform().position(), glm::vec3(20, 0, 0));
    world.Run(1.0f);
    EXPECT_TRUE(PopUp(0).activeSelf()) << "restarted, so it has 1 s left";
    EXPECT_FALSE(PopUp(1).activeSelf());
}

// Both have run 1 second when the pause begins. The interface pop-up reaches its 2 seconds during
// the pause; the world one resumes at 1, is still shown at 1.9 and is gone at 2.1.
TEST_F(ScoreEffectTest, AWorldPopUpWaitsOutAPauseAnInterfacePopUpDoesNot) {
    game::ScoreEffect& ui = *PopUp(1).GetComponent<game::ScoreEffect>();
    ui.IsFromUi = true;
    effects->ShootEffect({0, 0, 0}, 5, false);
    effects->ShootEffect({0, 0, 0}, 7, true);
    EXPECT_EQ(Label(1).text, "7") << "an interface pop-up shows the bare number";
    world.Run(1.0f);
    world.ui->SetPaused(true);
    world.Run(3.0f);
    EXPECT_TRUE(PopUp(0).activeSelf());
    EXPECT_FALSE(PopUp(1).activeSelf());
    world.ui->SetPaused(false);
    world.Run(0.9f);
    EXPECT_TRUE(PopUp(0).activeSelf());
    world.Run(0.2f);
    EXPECT_FALSE(PopUp(0).activeSelf());
}

}  // namespace
