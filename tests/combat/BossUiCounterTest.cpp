// The in-game progress meter: the bar, the marker and the plane mark follow the distances of
// the wave controller; a boss fight names the boss; the continue offer names the levels.
#include "combat/BossUiCounter.hpp"
#include "host/anim/Animator.hpp"
#include "host/ui/Text.hpp"
#include "levels/LevelWorld.hpp"
#include "screens/ContinuePopup.hpp"

#include <gtest/gtest.h>

namespace {

// Checks what the progress meter displays while the wave controller's level and distance change.
// SetUp builds a small level world and a meter from plain objects, wires them while dormant and
// then wakes them. A test then picks a level, sets distances or opens the continue offer, and
// reads back texts, positions and active flags. The meter refreshes only on certain frames, so the
// tests call Refresh after changing the level or distance, before looking at the result.
class BossUiCounterTest : public ::testing::Test {
protected:
    // Levels of 4, 8, 1 (a boss) and 4 waves: distances 0-33, 33-99, 99-107, 107-140.
    void SetUp() override {
        // A wave is 8.25 long here: 4 waves end at 33, 12 at 99, 13 at 107.25 and 17 at 140.25.
        // The level and plane data are changed between Prepare and Wake, because Wake is where the
        // plane distance is scaled from 200 to 50.
        world.Prepare({4, 8, 1, 4});
        world.waves->Levels[2].IsBoss = true;
        world.waves->Levels[2].Name = "2 TWINS";
        world.waves->PlaneDistances = {200};  // 50 after scaling
        world.Wake();
        continuePopup = &world.scene.CreateDormant("Continue");
        // The offer is switched off before it wakes, so each test starts without it and opens it
        // by activating this object.
        continuePopup->SetActive(false);
        world.ui->EndlessContinuePopup = &continuePopup->AddComponent<game::ContinuePopup>();
        world.scene.Awaken(*continuePopup);

        host::GameObject& meterGo = world.scene.CreateDormant("Meter");
        meter = &meterGo.AddComponent<game::BossUiCounter>();
        // A null parent places the text directly under the meter; the distance and best texts name
        // their own parent.
        auto text = [&](const char* name, host::Transform* parent) {
            return &world.Create(name, parent ? parent : &meterGo.transform()).AddComponent<host::Text>();
        };
        // The fill hangs under a bar object of its own, since a boss fight hides the bar as a
        // whole and the test reaches it through the fill's parent.
        host::GameObject& bar = world.Create("Bar", &meterGo.transform());
        meter->FillImage = &world.Create("Fill", &bar.transform()).transform();
        meter->LeftNull = &world.Create("Left", &meterGo.transform()).transform();
        meter->RightNull = &world.Create("Right", &meterGo.transform()).transform();
        // The ends are 400 apart, so a fraction f belongs at x = -100 + 400 f. Their y of 5
        // differs from the marker's 7, which shows whether the meter wrongly copies y as well.
        meter->LeftNull->SetLocalPosition({-100, 5, 0});
        meter->RightNull->SetLocalPosition({300, 5, 0});
        marker = &world.Create("Marker", &meterGo.transform());
        marker->transform().SetLocalPosition({0, 7, 0});
        meter->CurrentDistanceText = text("Distance", &marker->transform());
        host::GameObject& best = world.Create("Best", &meterGo.transform());
        meter->BestDistanceText = text("BestText", &best.transform());
        meter->PlaneIcon = &world.Create("PlaneIcon", &meterGo.transform());
        meter->BossNumberText = text("BossNumber", nullptr);
        meter->BossText = text("BossText", nullptr);
        meter->CheckpointFromText = text("From", nullptr);
        meter->CheckpointToText = text("To", nullptr);
        meter->BossIcon = &world.Create("BossIcon", &meterGo.transform());
        meter->CurrentLevel = text("CurrentLevel", nullptr);
        meter->TargetLevel = text("TargetLevel", nullptr);
        meter->MeterAnimator = &meterGo.AddComponent<host::Animator>();
        // The continue tests compare the animator's current state with these two names, so both
        // states must exist before the meter wakes.
        for (const char* state : {"MeterIngame", "MeterContinue"}) {
            host::AnimatorState s;
            s.Name = state;
            s.Length = 0.5f;
            meter->MeterAnimator->States.push_back(s);
        }
        world.scene.Awaken(meterGo);
    }

    // Runs to the next refresh of the meter (every tenth frame).
    void Refresh() {
        // One step is taken before the frame count is tested, so a call made right on a refresh
        // frame still runs on to the next one.
        world.Step();
        while (world.engine.time().frameCount() % game::BossUiCounter::kRefreshFrames != 0) world.Step();
    }

    float MarkerX() const { return marker->transform().localPosition().x; }

    test::LevelWorld world;
    host::GameObject* continuePopup = nullptr;
    game::BossUiCounter* meter = nullptr;
    host::GameObject* marker = nullptr;
};

TEST_F(BossUiCounterTest, TheBarAndTheMarksFollowTheDistances) {
    world.StartLevel(1);
    Refresh();
    EXPECT_FALSE(meter->CheckpointFromText->gameObject().activeSelf());
    EXPECT_FALSE(meter->BossIcon->activeSelf());
    EXPECT_FALSE(meter->BestDistanceText->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(meter->targetValue(), 99);
    EXPECT_EQ(meter->BossText->text(), "Level 1");

    struct Case {
        float distance;
        float fraction;
        std::string number;
    };
    world.waves->Speed = 0;  // the distance stands where the case puts it
    // In level 1, from 33 to 99, a distance of 49.5 gives 16.5 / 66 = 0.25 and puts the marker at
    // x = 0. The number drops its fraction, and 150 is held at the level's end in both bar and
    // text.
    for (const Case& c : {Case{33, 0, "33"}, Case{49.5f, 0.25f, "49"}, Case{99, 1, "99"}, Case{150, 1, "99"}}) {
        world.waves->Distance = c.distance;
        Refresh();
        EXPECT_NEAR(meter->FillImage->localScale().x, c.fraction, 1e-5f) << c.distance;
        EXPECT_NEAR(MarkerX(), -100 + 400 * c.fraction, 1e-3f) << c.distance;
        EXPECT_FLOAT_EQ(marker->transform().localPosition().y, 7) << "only x moves";
        EXPECT_EQ(meter->CurrentDistanceText->text(), c.number) << c.distance;
    }
    // The next plane at 50 lies inside 33-99: its mark stands a quarter of the way along.
    EXPECT_TRUE(meter->PlaneIcon->activeSelf());
    // The plane's mark uses the same scale as the marker: (50 - 33) / 66 is about 0.258, so x is
    // about 3.03.
    EXPECT_NEAR(meter->PlaneIcon->transform().localPosition().x, -100 + 400 * (17.0f / 66.0f), 0.01f);
    world.StartLevel(3);
    Refresh();
    EXPECT_FALSE(meter->PlaneIcon->activeSelf()) << "50 is behind level 3: it would stand left of the bar";
    // This is set after Wake, so it is taken as it stands and not scaled as the 200 in SetUp was.
    world.waves->PlaneDistances = {160};
    Refresh();
    EXPECT_FALSE(meter->PlaneIcon->activeSelf()) << "160 is beyond level 3's end";
}

TEST_F(BossUiCounterTest, ABossFightNamesTheBossInPlaceOfTheBar) {
    host::GameObject& bar = meter->FillImage->parent()->gameObject();
    world.StartLevel(2);
    Refresh();
    EXPECT_TRUE(meter->BossNumberText->enabled());
    EXPECT_EQ(meter->BossNumberText->text(), "2 TWINS");
    EXPECT_FALSE(bar.activeSelf());
    // The boss level has a single wave, so moving on by one wave leaves it, and the bar must
    // replace the name again.
    world.waves->NextWave();  // the boss dies
    world.ui->SetPaused(false);
    Refresh();
    EXPECT_FALSE(meter->BossNumberText->enabled());
    EXPECT_TRUE(bar.activeSelf());
}

TEST_F(BossUiCounterTest, TheContinueOfferNamesTheCurrentAndTheNextLevel) {
    struct Case {
        int level;
        std::string current;
        std::string target;
    };
    // The cases cover both ends and both sides of the boss: before level 1 there is no current
    // name, and after level 3 the target is END. An upcoming boss is called just BOSS, while the
    // one being fought shows its own name.
    for (const Case& c : {Case{0, "", "Level 1"}, Case{1, "Level 1", "BOSS"}, Case{2, "2 TWINS", "Level 3"},
                          Case{3, "Level 3", "END"}}) {
        world.StartLevel(c.level);
        Refresh();
        // Despite its name, pausing() is true while the offer is closed and turns false once it is
        // open.
        EXPECT_TRUE(meter->pausing());
        EXPECT_EQ(meter->TargetLevel->text(), "");
        world.ui->SetPaused(true);
        continuePopup->SetActive(true);
        world.Step();
        EXPECT_FALSE(meter->pausing());
        EXPECT_EQ(meter->MeterAnimator->CurrentStateName(), "MeterContinue");
        EXPECT_EQ(meter->CurrentLevel->text(), c.current) << c.level;
        EXPECT_EQ(meter->TargetLevel->text(), c.target) << c.level;
        // The offer is closed and the pause lifted within each case, which also checks the way
        // back to the in-game state and leaves the next case a clean start.
        continuePopup->SetActive(false);
        world.ui->SetPaused(false);
        world.Step();
        EXPECT_EQ(meter->MeterAnimator->CurrentStateName(), "MeterIngame");
    }
}

TEST_F(BossUiCounterTest, TheMarkerBlinksDuringTheContinueOfferAndShowsOtherwise) {
    world.StartLevel(1);
    Refresh();
    world.ui->SetPaused(true);
    // A whole second is longer than a blink period, but the marker is looked at only once, at its
    // end.
    world.Run(1);
    EXPECT_TRUE(marker->activeSelf()) << "a pause without the offer";
    continuePopup->SetActive(true);
    int shown = 0, frames = 0;
    // At 60 frames a second, 36 frames are 0.6 s. A full period contains the same shown time
    // wherever in the blink it begins.
    for (; frames < 36; ++frames) {  // one blink period
        world.Step();
        shown += marker->activeSelf() ? 1 : 0;
    }
    // The shown part is 0.25 x 60 = 15 frames; one frame either way allows for rounding at the
    // switches.
    EXPECT_NEAR(shown, 15, 1) << "shown for 0.25 s of each 0.6 s";
    continuePopup->SetActive(false);
    world.ui->SetPaused(false);
    world.Step();
    EXPECT_TRUE(marker->activeSelf());
}

}  // namespace
