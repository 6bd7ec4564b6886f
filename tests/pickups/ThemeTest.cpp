// Colour themes (the theme table and the changer that fades to a theme and shows its
// background) and the level-progress panel.
#include "host/anim/Animator.hpp"
#include "host/render/Camera.hpp"
#include "host/render/MaterialLibrary.hpp"
#include "host/render/RenderSettings.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/CheckpointColors.hpp"
#include "pickups/EndlessColorChanger.hpp"
#include "pickups/LevelProgress.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using game::THEME_Type;

// Equal channels let a test check r, g or b alone.
host::Color Grey(float v) { return {v, v, v, 1}; }

// The grey levels tell where a colour came from: tenths give the theme and hundredths the slot, so
// 0.52 is the ground colour of theme 5. The changer gets seven backgrounds, one for each look.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::GameObject& tableGo = world.Create("Themes");
        table = &tableGo.AddComponent<game::CheckpointColors>();
        // Theme i has grey i/10 everywhere, and the looks in enumeration order.
        for (int i = 0; i < 7; ++i) {
            game::CPColorDetails entry;
            entry.Colors.ambientSourceSkyColor = Grey(0.1f * float(i));
            entry.Colors.ambientSourceEquatorColor = Grey(0.1f * float(i) + 0.01f);
            entry.Colors.ambientSourceGroundColor = Grey(0.1f * float(i) + 0.02f);
            entry.Colors.globalColor = Grey(0.1f * float(i) + 0.03f);
            // The position in the table equals the enumeration value, so a theme can be asked for
            // by casting its look to int.
            entry.Colors.THEME = static_cast<THEME_Type>(i);
            table->ColorValues.push_back(entry);
        }
        host::GameObject& camGo = world.Create("Camera");
        camera = &camGo.AddComponent<host::Camera>();
        // Dormant until the camera, fog material and backgrounds are set, so the changer does not
        // awaken half wired.
        host::GameObject& go = world.scene.CreateDormant("Changer");
        changer = &go.AddComponent<game::EndlessColorChanger>();
        changer->ColoringCamera = camera;
        changer->FogMaterials = {"Haze"};
        for (int i = 0; i < 7; ++i) changer->backgrounds.push_back(&world.Create("Background" + std::to_string(i)));
        world.scene.Awaken(go);
    }

    // Gives the index of the active background, or -1 when none is active. A second active one
    // fails the test.
    int ShownBackground() const {
        int shown = -1;
        for (std::size_t i = 0; i < changer->backgrounds.size(); ++i)
            if (changer->backgrounds[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one background at a time";
                shown = static_cast<int>(i);
            }
        return shown;
    }

    host::RenderSettings& settings() { return world.engine.Get<host::RenderSettings>(); }

    test::TestWorld world;
    game::CheckpointColors* table = nullptr;
    host::Camera* camera = nullptr;
    game::EndlessColorChanger* changer = nullptr;
};

TEST_F(ThemeTest, EachLookShowsItsOwnBackground) {
    struct Case {
        THEME_Type theme;
        int background;
    };
    // The background number comes from the look and need not equal the theme number: theme 1, for
    // example, shows background 2.
    for (const Case& c : {Case{THEME_Type::Machine, 0}, Case{THEME_Type::Boss, 1}, Case{THEME_Type::Desert, 2},
                          Case{THEME_Type::Sea, 3}, Case{THEME_Type::Space, 4}, Case{THEME_Type::Hills, 5},
                          Case{THEME_Type::Tutorial, 6}}) {
        EXPECT_EQ(game::EndlessColorChanger::BackgroundIndex(c.theme), c.background);
        // No frame runs before the check, so the background must switch at once, unlike the
        // colours, which fade.
        changer->ChangeColors(static_cast<int>(c.theme), 0);
        EXPECT_EQ(ShownBackground(), c.background) << static_cast<int>(c.theme);
    }
}

TEST_F(ThemeTest, TheFadeIsQuickAtFirstAndSettlesOnTheThemeColours) {
    // White is far from the greys of theme 5, so the progress of the fade can be measured.
    camera->backgroundColor = Grey(1);
    settings().ambientSkyColor = Grey(1);
    changer->ChangeColors(5, 0);
    EXPECT_TRUE(changer->activated());
    world.Run(1);
    const float afterOne = settings().ambientSkyColor.r;
    // The limit is 0.7, so at least 0.3 of the 0.5 between white and the target must be covered.
    // An even fade over 20 s would still stand near 0.975.
    EXPECT_LT(afterOne, 0.5f + 0.5f * 0.4f) << "most of the way in the first second";
    EXPECT_GT(afterOne, 0.5f);
    world.Run(20.1f);
    EXPECT_FALSE(changer->activated()) << "from a start of 0 the fade runs 20 s";
    EXPECT_NEAR(settings().ambientSkyColor.r, 0.5f, 1e-4f);
    EXPECT_NEAR(settings().ambientEquatorColor.r, 0.51f, 1e-4f);
    EXPECT_NEAR(settings().ambientGroundColor.r, 0.52f, 1e-4f);
    // Camera background, fog and the fog material share the theme's global colour, 0.5 + 0.03.
    EXPECT_NEAR(camera->backgroundColor.r, 0.53f, 1e-4f);
    EXPECT_NEAR(settings().fogColor.g, 0.53f, 1e-4f);
    EXPECT_NEAR(world.engine.Get<host::MaterialLibrary>().Get("Haze")->GetColor("_FogColor").b, 0.53f, 1e-4f);
}

TEST_F(ThemeTest, AForcedStartFinishesTheFadeInAboutOneSecond) {
    // A full run takes 20 s, so a start of 0.95 leaves 0.05 × 20 = 1 s: still fading at 0.9 s,
    // finished by 1.1 s.
    changer->ChangeColors(2, 0.95f);
    world.Run(0.9f);
    EXPECT_TRUE(changer->activated());
    world.Run(0.2f);
    EXPECT_FALSE(changer->activated());
    EXPECT_NEAR(camera->backgroundColor.r, 0.23f, 1e-4f);
}

TEST_F(ThemeTest, AskingForTheThemeInUseChangesNothing) {
    changer->ChangeColors(3, 0);
    world.Run(2);
    // Taken in mid-fade; a repeat that was accepted would move the timer to the forced start of
    // 0.95.
    const float timer = changer->timer();
    changer->backgrounds[3]->SetActive(false);  // so a repeat that re-showed it would be seen
    changer->ChangeColors(3, 0.95f);
    EXPECT_FLOAT_EQ(changer->timer(), timer);
    EXPECT_EQ(ShownBackground(), -1);
    EXPECT_EQ(changer->currentColorId(), 3);
}

TEST_F(ThemeTest, AThemeMissingFromTheTableIsReportedAndLeavesTheLook) {
    changer->ChangeColors(1, 0);
    // The table ends at theme 6. The background of theme 1, index 2, must stay on show after the
    // refusal.
    changer->ChangeColors(9, 0);
    EXPECT_EQ(ShownBackground(), 2);
    EXPECT_EQ(world.engine.log().Lines().back(),
              "EndlessColorChanger on 'Changer': there is no colour theme 9 in the theme table");
}

// The panel: Panel / Numbers (the group) / Slot k / Number k.
class LevelProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        save = &world.Create("Save").AddComponent<game::SaveGame>();
        host::GameObject& panelGo = world.scene.CreateDormant("Panel");
        // Inactive before it awakens, so each test picks the moment of showing, which fills the
        // numbers and starts the time to closing.
        panelGo.SetActive(false);
        progress = &panelGo.AddComponent<game::LevelProgress>();
        group = &world.Create("Numbers", &panelGo.transform());
        for (int k = 0; k < 3; ++k) {
            host::GameObject& slot = world.Create("Slot" + std::to_string(k), &group->transform());
            host::GameObject& number = world.Create("Number" + std::to_string(k), &slot.transform());
            progress->LevelNumbers.push_back(&number.AddComponent<host::Text>());
        }
        world.scene.Awaken(panelGo);
    }

    // Each number is followed by a space, hence the trailing space in the expected strings.
    std::string Numbers() const {
        std::string s;
        for (host::Text* t : progress->LevelNumbers) s += t->text() + " ";
        return s;
    }

    test::TestWorld world;
    game::SaveGame* save = nullptr;
    game::LevelProgress* progress = nullptr;
    host::GameObject* group = nullptr;
};

TEST_F(LevelProgressTest, ShowsTheNumbersAroundTheCurrentLevelFromLevelTwoOn) {
    struct Case {
        int level;
        std::string numbers;
        bool groupShown;
    };
    // Level 5 gives 4, 5 and 6, padded to two places. At level 0 the number before is -1, which
    // fills two places already. The texts are written even when the group stays hidden, as it does
    // below level 2.
    for (const Case& c : {Case{5, "04 05 06 ", true}, Case{2, "01 02 03 ", true}, Case{12, "11 12 13 ", true},
                          Case{1, "00 01 02 ", false}, Case{0, "-1 00 01 ", false}}) {
        save->CurrentLevel = c.level;
        progress->gameObject().SetActive(true);
        EXPECT_EQ(Numbers(), c.numbers) << c.level;
        EXPECT_EQ(group->activeSelf(), c.groupShown) << c.level;
        // Hidden again so that the next case's SetActive(true) is a real showing and refreshes the
        // numbers.
        progress->gameObject().SetActive(false);
    }
}

TEST_F(LevelProgressTest, ClosesAfterThreeAndAHalfSecondsAndHidesHalfASecondLater) {
    save->CurrentLevel = 3;
    progress->gameObject().SetActive(true);
    // The checks fall just either side of the two limits: 3.45 s and 3.55 s around the close at
    // 3.5 s, then 3.95 s and 4.05 s around the hiding at 4 s.
    world.Run(3.45f);
    EXPECT_EQ(progress->state(), game::LevelProgress::Open);
    world.Run(0.1f);
    EXPECT_EQ(progress->state(), game::LevelProgress::Closing);
    world.Run(0.4f);
    EXPECT_TRUE(progress->gameObject().activeSelf());
    world.Run(0.1f);
    EXPECT_FALSE(progress->gameObject().activeSelf());
    EXPECT_EQ(progress->state(), game::LevelProgress::Done);
}

}  // namespace
