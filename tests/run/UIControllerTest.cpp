/*
 * Drives the run's UI from the first screen to the victory count and checks which screens show,
 * what the counters read and what is stored. A test prepares the saved values, calls Build, then
 * moves simulated time on with Step and Run, because the screens change after short waits and not
 * at once. Levels are reached through the start screen and the map, or by StartLevelFromMap in one
 * call. The paused flag is shared by the map, the pop-ups, the back key and play itself, so it is
 * often checked beside the visible screen. The last test compares the victory count with a
 * recorded list of frames.
 */
#include "run/UIController.hpp"

#include "RunWorld.hpp"
#include "combat/EnemyKiller.hpp"
#include "pickups/Block.hpp"
#include "host/platform/ScriptedAnalytics.hpp"
#include "screens/MenuTreasurePopUpController.hpp"
#include "screens/PauseScreen.hpp"
#include "screens/PauseUIManager.hpp"
#include "screens/PlaneSelector.hpp"
#include "screens/ShopPopUp.hpp"

#include <gtest/gtest.h>

namespace {

using test::RunWorld;

// The limit itself does not shift: 2160 / 1080 is exactly 2 and keeps offset 0 and match 0.5,
// while one more pixel of height gives -100 and 0.4. At the wide end 1600 / 1200 = 1.33 counts as
// a tablet and 1600 / 1000 = 1.6 does not.
TEST(UIControllerLayout, OnlyARatioAboveTwoShiftsTheLayoutsDownAndTabletsMatchTheHeight) {
    struct Case {
        int width, height;
        float expectedShift;
        float expectedMatch;
    };
    for (Case c : {Case{1200, 1600, 0, 1.0f}, Case{1000, 1600, 0, 0.5f}, Case{1080, 1920, 0, 0.5f},
                   Case{1080, 2160, 0, 0.5f}, Case{1080, 2161, -100, 0.4f}, Case{1080, 2400, -100, 0.4f}}) {
        RunWorld world(c.width, c.height);
        world.Build();
        for (host::GameObject* layout : {world.ui->IngameLayout, world.ui->MapScreen}) {
            auto* rt = layout->GetComponent<host::RectTransform>();
            // Both vertical offsets must move by the same amount, so the layout slides down
            // without changing its height.
            EXPECT_FLOAT_EQ(rt->offsetMin().y, c.expectedShift) << c.width << "x" << c.height;
            EXPECT_FLOAT_EQ(rt->offsetMax().y, c.expectedShift) << c.width << "x" << c.height;
            EXPECT_FLOAT_EQ(rt->offsetMin().x, 0);
        }
        EXPECT_FLOAT_EQ(world.scaler->MatchWidthOrHeight, c.expectedMatch) << c.width << "x" << c.height;
    }
}

TEST(UIControllerStart, ConsentDecidesTheFirstScreenAndTheControllerStartsPaused) {
    RunWorld fresh;
    fresh.Build();
    EXPECT_TRUE(fresh.Shown(fresh.ui->PrivacyPolicyScreen));
    EXPECT_FALSE(fresh.Shown(fresh.ui->StartScreen));
    EXPECT_TRUE(fresh.ui->Paused());
    fresh.TapScreen();  // nothing happens while the consent screen shows
    // A full second is longer than the waits that follow a tap on the start screen, so a tap that
    // got through would show by now.
    fresh.Run(1);
    EXPECT_FALSE(fresh.Shown(fresh.ui->IngameLayout));
    EXPECT_FALSE(fresh.Shown(fresh.ui->MapScreen));

    RunWorld returning;
    // The stored values have to be in place before Build, which picks the first screen.
    returning.SetReturningPlayer();
    returning.Build();
    EXPECT_FALSE(returning.Shown(returning.ui->PrivacyPolicyScreen));
    EXPECT_TRUE(returning.Shown(returning.ui->StartScreen));
    EXPECT_FALSE(returning.Shown(returning.ui->IngameLayout));
}

TEST(UIControllerVolumes, StoredSwitchesGiveTheMixerLevelsInDecibels) {
    RunWorld world;
    world.Build();
    EXPECT_FLOAT_EQ(world.Mixer("MusicVolume"), -4);
    EXPECT_FLOAT_EQ(world.Mixer("EffectsVolume"), 0);
    // Half volume lowers each channel by 15 dB from its own full level: music from -4 to -19,
    // effects from 0 to -15.
    world.ui->SetMusicVolume(0.5f);
    world.ui->SetEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(world.Mixer("MusicVolume"), -19);
    EXPECT_FLOAT_EQ(world.Mixer("EffectsVolume"), -15);
    world.ui->Mute(true);
    EXPECT_FLOAT_EQ(world.Mixer("MusicVolume"), -80);
    EXPECT_FLOAT_EQ(world.Mixer("EffectsVolume"), -80);
    // Unmuting reads the stored switches again and does not bring back the levels from before the
    // mute. Music therefore returns to -4, not -19, and the effects stay at -80 because their
    // switch went off in the meantime.
    world.connected.store.values["EffectsOn"] = false;
    world.ui->Mute(false);
    EXPECT_FLOAT_EQ(world.Mixer("MusicVolume"), -4);
    EXPECT_FLOAT_EQ(world.Mixer("EffectsVolume"), -80);

    RunWorld musicOff;
    musicOff.connected.store.values["MusicOn"] = false;
    musicOff.Build();
    EXPECT_FLOAT_EQ(musicOff.Mixer("MusicVolume"), -80);
    EXPECT_FLOAT_EQ(musicOff.Mixer("EffectsVolume"), 0);
}

TEST(UIControllerFlow, ANewPlayerGoesStraightIntoLevelZeroWithoutTheMap) {
    RunWorld world;
    // This record gets the player past the consent screen, but no level score is stored, so the
    // run treats the player as new.
    world.connected.store.values["Savedata_0"] = std::string(R"({"CONS":1})");
    world.Build();
    // A wrong level is set on purpose: the 0 checked below then proves that the flow chose level
    // zero itself.
    world.save->CurrentLevel = 2;
    world.TapScreen();
    EXPECT_FALSE(world.Shown(world.ui->StartScreen));
    EXPECT_EQ(world.loading->effectsShown(), 1);
    EXPECT_EQ(world.end->buttonSetups(), 1);  // the hangar panel built its buttons first
    // 0.4 s to leave the start screen, then the 0.3 s of the level start.
    for (int i = 0; i < 45; ++i) {
        // At 60 frames a second the 0.7 s take 42 frames, so 45 leave a small margin. The map is
        // checked on each of them, as it must not flash up even for one frame.
        world.Step();
        EXPECT_FALSE(world.Shown(world.ui->MapScreen)) << "frame " << i;
    }
    EXPECT_TRUE(world.Shown(world.ui->IngameLayout));
    EXPECT_FALSE(world.ui->Paused());
    EXPECT_EQ(world.save->CurrentLevel, 0);
    EXPECT_EQ(world.save->ResetCounter, game::RemoteSettingLoader::DefaultContinueCounter);
    EXPECT_EQ(world.ui->WaveText->text(), "Tutorial");
    // The cast is unchecked and relies on the test platform supplying the scripted analytics.
    auto& analytics = static_cast<host::ScriptedAnalytics&>(world.engine.Get<host::Platform>().analytics());
    // This has to stop the test on a wrong count, since the next lines index the first event.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "START Tutorial");
    EXPECT_TRUE(analytics.events[0].details.empty());
    // The number of tries is kept per level under "tries" and the level's index. Both at and
    // std::get throw if the key is missing or holds another type.
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("tries0")), 1);
}

TEST(UIControllerFlow, AReturningPlayerReachesTheMapAndOpensALevelFromIt) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.TapScreen();
    world.Run(0.3f);
    EXPECT_FALSE(world.Shown(world.ui->MapScreen));  // still within the 0.4 s
    world.Run(0.2f);
    EXPECT_TRUE(world.Shown(world.ui->MapScreen));
    // The hangar panel comes up together with the map, and the game stays paused behind them.
    EXPECT_TRUE(world.Shown(world.ui->EndPopUp));
    EXPECT_TRUE(world.ui->Paused());

    // The argument is a zero-based index, so 2 is shown as "Level 3". CurrentLevel changes at
    // once, the screens only after the wait.
    world.ui->OpenLevel(2);
    EXPECT_EQ(world.save->CurrentLevel, 2);
    world.Run(0.2f);
    EXPECT_TRUE(world.Shown(world.ui->MapScreen));  // the 0.3 s wait
    world.Run(0.2f);
    EXPECT_FALSE(world.Shown(world.ui->MapScreen));
    EXPECT_FALSE(world.Shown(world.ui->EndPopUp));
    EXPECT_TRUE(world.Shown(world.ui->IngameLayout));
    EXPECT_TRUE(world.Shown(world.ui->DistanceCounter));
    // The counter is shown and hidden through the text's parent, so that is the object to look at.
    EXPECT_TRUE(world.Shown(&world.ui->ScoreText->transform().parent()->gameObject()));
    EXPECT_EQ(world.ui->WaveText->text(), "Level 3");
    EXPECT_FALSE(world.ui->Paused());
}

TEST(UIControllerFlow, OpeningALevelOutsideTheListIsIgnoredAndLogged) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.TapScreen();
    world.Run(0.5f);
    // A known level is set first, so that a refused call which still changed it would be noticed.
    world.save->CurrentLevel = 1;
    // The list holds the indices 0 to 2: -1 is just below it, 3 just past its end and 99 far
    // outside.
    for (int n : {-1, 3, 99}) {
        world.ui->OpenLevel(n);
        EXPECT_TRUE(world.engine.log().Contains("OpenLevel(" + std::to_string(n) + ") ignored"));
    }
    // Waits well past the 0.3 s of a level start, in case a refused call had still begun one.
    world.Run(1);
    EXPECT_EQ(world.save->CurrentLevel, 1);
    EXPECT_TRUE(world.Shown(world.ui->MapScreen));
    EXPECT_FALSE(world.Shown(world.ui->IngameLayout));
    // A try is counted when a level starts, so setting CurrentLevel alone must leave no entry.
    EXPECT_FALSE(world.connected.store.values.contains("tries1"));
}

TEST(UIControllerCounters, ScoreCoinAndComboFormats) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.StartLevelFromMap(1);
    world.waves->DisableWave();  // hold the stand-in level's score still
    host::GameObject* badge = &world.ui->ComboText->transform().parent()->gameObject();

    // The widths are minimums: 0 is padded to five digits and 7 to three, while 123456 is written
    // in full.
    world.waves->StageScore = 0;
    world.save->Money = 7;
    world.Step();
    EXPECT_EQ(world.ui->ScoreText->text(), "00000");
    EXPECT_EQ(world.ui->MoneyText->text(), "007");
    world.waves->StageScore = 123456;
    // The text follows from the first combo, but the badge around it waits for the second: "1X" is
    // hidden, "2X" is shown.
    world.combo->Combo();
    world.Step();
    EXPECT_EQ(world.ui->ScoreText->text(), "123456");
    EXPECT_EQ(world.ui->ComboText->text(), "1X");
    EXPECT_FALSE(badge->activeSelf());
    world.combo->Combo();
    world.Step();
    EXPECT_EQ(world.ui->ComboText->text(), "2X");
    EXPECT_TRUE(badge->activeSelf());

    // While paused the counters hold.
    world.ui->PauseNow();
    // The new score is set while paused; an update that still ran would turn the text into
    // "00005".
    world.waves->StageScore = 5;
    world.Step();
    EXPECT_EQ(world.ui->ScoreText->text(), "123456");
}

TEST(UIControllerFlow, ThePauseButtonNeedsAtLeastTwoShields) {
    for (int shields : {1, 2}) {
        RunWorld world;
        world.SetReturningPlayer();
        world.connected.store.values["IteU"] = std::int32_t{shields};
        world.Build();
        world.StartLevelFromMap(1);
        // A heart shows when the shield count is above its index: one shield lights Hearts[0], two
        // light Hearts[0] and Hearts[1]. The pause button follows the same test as the second
        // heart.
        EXPECT_EQ(world.Shown(world.ui->PauseBut), shields > 1) << shields << " shields";
        EXPECT_TRUE(world.Shown(world.ui->Hearts[0]));
        EXPECT_EQ(world.Shown(world.ui->Hearts[1]), shields > 1);
        EXPECT_FALSE(world.Shown(world.ui->Hearts[2]));
    }
}

TEST(UIControllerPause, ThePauseButtonTogglesThePopUp) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.StartLevelFromMap(1);
    world.ui->PauseButton();
    EXPECT_TRUE(world.ui->Paused());
    game::PauseUIManager* pause = world.Find<game::PauseUIManager>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(&pause->transform().parent()->gameObject(), &world.ui->gameObject());
    // The pop-up scales up as it opens, so its size is checked only after the animation has had
    // time to end.
    world.Run(0.5f);
    EXPECT_FLOAT_EQ(pause->transform().localScale().x, 1);

    // The same call closes an open pop-up. The game resumes at once, while the object lives on
    // until its closing has finished.
    world.ui->PauseButton();
    EXPECT_FALSE(world.ui->Paused());
    world.Run(0.5f);
    EXPECT_EQ(world.Find<game::PauseUIManager>(), nullptr);  // closed and destroyed
}

TEST(UIControllerPause, SendingTheAppToTheBackgroundOpensThePausePopUpOnlyInPlay) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();

    world.engine.SendApplicationPause(true);  // start screen: not in play
    EXPECT_EQ(world.Find<game::PauseUIManager>(), nullptr);

    world.StartLevelFromMap(1);
    world.engine.SendApplicationPause(false);  // resuming opens nothing
    EXPECT_EQ(world.Find<game::PauseUIManager>(), nullptr);
    world.engine.SendApplicationPause(true);
    EXPECT_NE(world.Find<game::PauseUIManager>(), nullptr);
    world.engine.SendApplicationPause(true);  // already paused: no second pop-up
    // Counting the pop-ups is needed here, since a plain Find would not reveal a second one.
    EXPECT_EQ(world.engine.FindObjectsOfType<game::PauseUIManager>(true).size(), 1u);
}

TEST(UIControllerPause, NoPausePopUpOverTheReviveOfferOrTheVictoryScreen) {
    {
        RunWorld world;
        world.SetReturningPlayer();
        world.Build();
        world.StartLevelFromMap(1);
        world.ui->ShowRevive(false);
        // With the flag cleared, only the visible revive offer is left to hold the pop-up back.
        world.ui->SetPaused(false);  // even with the flag clear
        world.engine.SendApplicationPause(true);
        EXPECT_EQ(world.Find<game::PauseUIManager>(), nullptr);
    }
    {
        RunWorld world;
        world.SetReturningPlayer();
        world.Build();
        world.StartLevelFromMap(1);
        world.ui->LevelCompleted();
        world.Run(1.3f);
        ASSERT_TRUE(world.Shown(world.ui->VictoryPopUp));
        // The victory screen does not set the paused flag, so the refusal that follows has to come
        // from the screen being shown.
        EXPECT_FALSE(world.ui->Paused());
        world.engine.SendApplicationPause(true);
        EXPECT_EQ(world.Find<game::PauseUIManager>(), nullptr);
    }
}

TEST(UIControllerPause, PausingReachesTheShownBlocksAndEnemyKillersOnly) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    auto& block = world.Create("Block").AddComponent<game::Block>();
    auto& killer = world.Create("Killer").AddComponent<game::EnemyKiller>();
    auto& hiddenBlock = world.Create("HiddenBlock").AddComponent<game::Block>();
    // Pausing looks for the components that are shown at that moment; this one is hidden
    // beforehand and must be passed over.
    hiddenBlock.gameObject().SetActive(false);

    world.ui->PauseNow();
    EXPECT_TRUE(world.ui->Paused());
    EXPECT_TRUE(block.Paused());
    EXPECT_TRUE(killer.Paused());
    EXPECT_FALSE(hiddenBlock.Paused());
    world.ui->UnPause(true);
    EXPECT_FALSE(world.ui->Paused());
    EXPECT_FALSE(block.Paused());
    EXPECT_FALSE(killer.Paused());

    // A paused killer's pending hit does not age.
    world.StartLevelFromMap(1);
    // The touch leaves a hit that clears within 2.1 s of play. Still being pending after 3 s of
    // pause shows that its clock stood still.
    killer.TouchPlayer();
    world.ui->PauseNow();
    world.Run(3);
    EXPECT_TRUE(killer.hitPending());
    world.ui->UnPause(false);
    world.Run(2.1f);
    EXPECT_FALSE(killer.hitPending());
}

TEST(UIControllerBackKey, OnTheMapBackShowsTheQuitDialogAndBackAgainHidesIt) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.TapScreen();
    world.Run(0.5f);
    ASSERT_TRUE(world.Shown(world.ui->MapScreen));
    world.PressBack();
    EXPECT_TRUE(world.Shown(world.ui->QuitPopUp));
    world.PressBack();
    EXPECT_FALSE(world.Shown(world.ui->QuitPopUp));
    world.PressBack();
    EXPECT_TRUE(world.Shown(world.ui->QuitPopUp));
    // Quitting only leaves a request with the platform, which is why the test can go on and read
    // it.
    world.ui->QuitGame();
    EXPECT_TRUE(world.engine.Get<host::Platform>().app().quitRequested());
}

TEST(UIControllerBackKey, PopUpsCloseFirstInTheirOrder) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.TapScreen();
    world.Run(0.5f);
    // The plane selector is switched off when it closes, not destroyed, so it is checked with
    // activeSelf where the other pop-ups are searched for with Find.
    auto& planes = world.Create("PlaneSelector").AddComponent<game::PlaneSelector>();

    world.ui->ShowShop();
    world.ui->ShowShop();  // refused: one is open
    EXPECT_EQ(world.engine.FindObjectsOfType<game::ShopPopUp>(true).size(), 1u);
    // The settings pop-up is the PauseScreen type; the pop-up of a paused level is PauseUIManager.
    world.ui->ShowSettings();
    world.ui->ShowTreasurePopUp(game::TreasureState::WatchAd);
    auto* treasure = world.Find<game::MenuTreasurePopUpController>();
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->state(), game::TreasureState::WatchAd);

    // Shop, plane selector, settings, treasure: one per press, then the quit dialog.
    world.PressBack();
    world.Run(0.5f);
    EXPECT_EQ(world.Find<game::ShopPopUp>(), nullptr);
    EXPECT_TRUE(planes.gameObject().activeSelf());
    world.PressBack();
    EXPECT_TRUE(planes.gameObject().activeSelf());  // it closes over 0.4 s
    world.Run(0.45f);
    EXPECT_FALSE(planes.gameObject().activeSelf());
    EXPECT_NE(world.Find<game::PauseScreen>(), nullptr);
    world.PressBack();
    world.Run(0.5f);
    EXPECT_EQ(world.Find<game::PauseScreen>(), nullptr);
    EXPECT_NE(world.Find<game::MenuTreasurePopUpController>(), nullptr);
    EXPECT_FALSE(world.Shown(world.ui->QuitPopUp));
    world.PressBack();
    world.Run(0.5f);
    EXPECT_EQ(world.Find<game::MenuTreasurePopUpController>(), nullptr);
    EXPECT_FALSE(world.Shown(world.ui->QuitPopUp));
    // Closing the last pop-up must not resume the game, because the map is still underneath.
    EXPECT_TRUE(world.ui->Paused());  // the map stays paused
    world.PressBack();
    EXPECT_TRUE(world.Shown(world.ui->QuitPopUp));
}

TEST(UIControllerBackKey, InPlayBackOpensThePausePopUpAndBackAgainResumes) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.StartLevelFromMap(1);
    world.PressBack();
    EXPECT_TRUE(world.ui->Paused());
    EXPECT_NE(world.Find<game::PauseUIManager>(), nullptr);
    // In play the back key acts like the pause button; the quit dialog belongs to the map and must
    // stay away.
    world.PressBack();
    EXPECT_FALSE(world.ui->Paused());
    EXPECT_FALSE(world.Shown(world.ui->QuitPopUp));
}

TEST(UIControllerRevive, BackDuringTheReviveOfferRetriesTheLevel) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.StartLevelFromMap(1);
    world.Run(1);
    // A score above zero is needed here, or the reset to 0 after the retry would prove nothing.
    world.waves->StageScore = 40;  // what the try has scored so far
    world.shooter->HitOnPlayer();  // the only shield
    EXPECT_TRUE(world.ui->Paused());
    // The game pauses with the hit itself, but the offer appears only between 0.9 and 1.1 s later.
    world.Run(0.9f);
    EXPECT_FALSE(world.Shown(&world.revive->gameObject()));
    world.Run(0.2f);
    ASSERT_TRUE(world.Shown(&world.revive->gameObject()));
    EXPECT_TRUE(world.Shown(world.revive->Gameover));  // no video to offer
    EXPECT_FALSE(world.Shown(world.ui->PauseBut));

    world.PressBack();
    EXPECT_FALSE(world.ui->Paused());
    EXPECT_EQ(world.waves->StageScore, 0);  // the try starts over
    world.Run(0.5f);
    EXPECT_FALSE(world.Shown(&world.revive->gameObject()));
    EXPECT_FALSE(world.Shown(world.ui->QuitPopUp));
    // Opening the level from the map was the first try and the retry counts as the second.
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("tries1")), 2);
}

TEST(UIControllerRevive, TheTutorialReviveIsFreeAndARefusalSavesAndEndsTheRun) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.StartLevelFromMap(0);
    world.shooter->HitOnPlayer();
    world.Run(1.1f);
    ASSERT_TRUE(world.Shown(world.revive->TutorialContinue));
    // On level zero this button revives straight away with no video, and the plane comes back
    // invulnerable so that it is not hit again at once.
    world.revive->ShowAdButton();
    EXPECT_FALSE(world.ui->Paused());
    EXPECT_TRUE(world.shooter->invulnerable());
    world.Run(0.5f);
    EXPECT_FALSE(world.Shown(&world.revive->gameObject()));

    // Building and playing may have saved already, so the refusal is measured as exactly one write
    // more.
    int savesBefore = world.connected.Writes("Savedata_0");
    world.ui->ButtonRevive(false);
    EXPECT_EQ(world.connected.Writes("Savedata_0"), savesBefore + 1);
    EXPECT_FALSE(world.Shown(&world.shooter->gameObject()));
    EXPECT_FALSE(world.Shown(world.ui->DistanceCounter));
    EXPECT_TRUE(world.end->FailedScreen);
}

TEST(UIControllerVictory, ACompletedLevelShowsVictoryAndClosingItReturnsToTheMap) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.StartLevelFromMap(1);
    world.waves->StageScore = 50;  // what the try has scored
    // 49.5 units at 10 a second take 4.95 s, so 5.0 s is just enough for the plane to complete the
    // level.
    world.Run(5.0f);  // the goal line passes the plane after 49.5 units at 10 a second
    EXPECT_TRUE(world.plane->IsCompleted);
    world.Run(1.3f);
    ASSERT_TRUE(world.Shown(world.ui->VictoryPopUp));
    EXPECT_FALSE(world.waves->running());
    // The score has to reach both the level's details in memory and the store.
    EXPECT_EQ(world.waves->GetLevelDetails(1)->LevelScore, 50);
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("LD_r1")), 50);
    world.Run(5.5f);  // the count: 50 passes the thresholds 10 and 30, not 100; no hits were taken
    EXPECT_EQ(world.victory->step(), 5);
    // Two stars at 100 each and 200 for taking no hit make 400.
    EXPECT_EQ(world.save->Money, 2 * 100 + 200);

    world.PressBack();  // the back key presses the victory close button
    world.Run(0.4f);
    EXPECT_FALSE(world.Shown(world.ui->VictoryPopUp));
    EXPECT_TRUE(world.Shown(world.ui->MapScreen));
    EXPECT_FALSE(world.Shown(world.ui->IngameLayout));
    EXPECT_TRUE(world.ui->Paused());
}

TEST(UIControllerTutorial, TheFingerShowsAfterAPauseAndHidesAfterItsTimeOrATouch) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.TapScreen();
    world.Run(0.5f);
    // The level is opened by hand here because the finger's time is measured from this call: it is
    // still hidden after 1.3 s and shown 0.1 s later. It then stays for at least 2.2 s and is gone
    // by 2.4 s.
    world.ui->OpenLevel(1);
    world.Run(1.3f);
    EXPECT_FALSE(world.Shown(world.ui->TutoFinger));
    world.Run(0.1f);
    EXPECT_TRUE(world.Shown(world.ui->TutoFinger));
    world.Run(2.2f);
    EXPECT_TRUE(world.Shown(world.ui->TutoFinger));
    world.Run(0.2f);
    EXPECT_FALSE(world.Shown(world.ui->TutoFinger));

    // Restarting the level brings the finger back, which gives the touch something to hide.
    world.ui->ResetButton();
    world.Run(1.5f);
    ASSERT_TRUE(world.Shown(world.ui->TutoFinger));
    // The finger of the player is never lifted here: the start of a touch is enough to hide the
    // hint.
    world.Down({100, 100});
    world.Step();
    EXPECT_FALSE(world.Shown(world.ui->TutoFinger));
}

}  // namespace

// The victory count, frame by frame: when each step ends and when each star and the no-hit
// bonus pay. A tap makes the pauses (and the count) run twice as fast from that frame on.
std::vector<std::string> VictoryTimeline(int tapAtFrame) {
    RunWorld world;
    world.SetReturningPlayer();
    world.Build();
    world.StartLevelFromMap(1);
    world.waves->StageScore = 50;
    // The combo score is set too, as the count runs through it as well as through the level score.
    world.waves->StageComboScore = 20;
    world.Run(5.0f);
    while (!world.Shown(world.ui->VictoryPopUp)) world.Step();
    std::vector<std::string> timeline;
    // The values at the moment the screen appears are the baseline; they are not written to the
    // timeline themselves.
    int step = world.victory->step();
    int money = world.save->Money;
    // Frames are numbered from 1, so a tapAtFrame of 0 means no tap. The last change expected is
    // at frame 318, which leaves room for a late one to be caught.
    for (int frame = 1; frame <= 400; ++frame) {
        if (frame == tapAtFrame) {
            // Press and release surround a single step, so a tap uses one frame like any other
            // pass and the numbering stays comparable.
            world.Down({540, 960});
            world.Step();
            world.Up({540, 960});
        } else {
            world.Step();
        }
        // An entry is made only when the step or the money changes: "67: step 0, money 100" is the
        // first star paying while the step stays the same.
        if (world.victory->step() != step || world.save->Money != money) {
            step = world.victory->step();
            money = world.save->Money;
            timeline.push_back(std::to_string(frame) + ": step " + std::to_string(step) + ", money " +
                               std::to_string(money));
        }
    }
    return timeline;
}

TEST(UIControllerVictory, TheCountKeepsItsFramesAndATapHurriesIt) {
    struct Case {
        const char* name;
        int tapAtFrame;
        std::vector<std::string> timeline;
    };
    // The tap at frame 30 falls in the pause before the first star, which pays at 62 and not 67.
    // The stars keep their pace, with 48 frames between the first two payments either way. Later
    // pauses are halved: step 1 to step 2 takes 34 frames without the tap (160 to 194) and 17 with
    // it (155 to 172).
    const Case cases[] = {
        {"no tap", 0,
         {"20: step 0, money 0", "67: step 0, money 100", "115: step 0, money 200", "160: step 1, money 200",
          "194: step 2, money 200", "270: step 3, money 200", "298: step 4, money 400", "318: step 5, money 400"}},
        {"a tap at frame 30", 30,
         {"20: step 0, money 0", "62: step 0, money 100", "110: step 0, money 200", "155: step 1, money 200",
          "172: step 2, money 200", "240: step 3, money 200", "254: step 4, money 400", "264: step 5, money 400"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got = VictoryTimeline(c.tapAtFrame);
        // The whole lists are compared, so a missing, extra or shifted entry fails the case.
        EXPECT_EQ(got, c.timeline);
    }
}
