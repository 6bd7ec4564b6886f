/*
 * Drives the wave controller through distances, flying coins, resets, wave order, boss fights,
 * records and cloud uploads, and compares the results with worked numbers. The tests set up a
 * LevelWorld, either in one go with Build or with Prepare, field changes and then Wake, because
 * waking converts some fields. StartLevel then zeroes the wave counter and calls Reset, which puts
 * the first wave up. From there a test runs frames and lets the waves scroll, or sets
 * CurrentWaveCounter and calls NextWave or LevelPassed directly to skip the wait.
 */
#include "levels/WaveController.hpp"
#include "host/platform/ScriptedSavedGames.hpp"
#include "persistence/GPSSaveGame.hpp"

#include "LevelWorld.hpp"
#include "aircraft/GunController.hpp"
#include "combat/BulletBehaviour.hpp"
#include "pickups/CheckpointTrigger.hpp"
#include "pickups/CollectableCoin.hpp"
#include "pickups/EndlessColorChanger.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace {

using test::LevelWorld;

// Each wave is worth 33 / 4 = 8.25 units and the fraction is dropped at every level: 5 waves give
// 41.25, so 41; 8 add 66, so 107; 3 add 24.75, so 131. Adding up all 16 waves first would give
// 132, so the last entry pins where the rounding happens.
TEST(WaveControllerDistances, CheckpointsAddThirtyThreeUnitsPerFourWaves) {
    LevelWorld world;
    world.Build({5, 8, 3});
    EXPECT_EQ(world.waves->CheckpointDistances, (std::vector<int>{41, 107, 131}));

    struct Case {
        int level, current, target;
    };
    for (const Case& c : {Case{0, 0, 41}, Case{1, 41, 107}, Case{2, 107, 131}}) {
        world.save->CurrentLevel = c.level;
        EXPECT_EQ(world.waves->GetCurrentDistance(), c.current) << "level " << c.level;
        EXPECT_EQ(world.waves->GetTargetDistance(), c.target) << "level " << c.level;
    }
    world.StartLevel(1);
    EXPECT_FLOAT_EQ(world.waves->Distance, 41);  // each try restarts at the level's start
}

// Waking multiplies the table by 0.25, so 400 and 800 become 100 and 200, and the table must be
// filled before Wake. Past its end, each further plane adds 60 to the last entry: a counter of 3
// gives 200 + 2 x 60 = 320.
TEST(WaveControllerDistances, PlaneDistancesAreScaledAndGrowBySixtyBeyondTheTable) {
    LevelWorld world;
    world.Prepare({1});
    world.waves->PlaneDistances = {400, 800};
    world.Wake();
    EXPECT_EQ(world.waves->PlaneDistances, (std::vector<float>{100, 200}));
    struct Case {
        int planes, distance;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 200}, Case{2, 260}, Case{3, 320}}) {
        world.save->PlaneCounter = c.planes;
        EXPECT_EQ(world.waves->GetPlaneDistance(), c.distance) << c.planes << " planes";
    }
}

TEST(WaveControllerDistances, DistanceGrowsWithSpeedSlowsInTheFreezeAndHoldsWhenPausedOrInABossLevel) {
    LevelWorld world;
    world.Build({3, 3});
    world.StartLevel(1);
    // At the default speed of 3.5 this is about 0.81 units of distance a second, while the waves
    // themselves scroll 3.5 units.
    const float perSecond = 3.5f / 3.25f * 0.75f;

    float before = world.waves->Distance;
    world.Run(1);
    EXPECT_NEAR(world.waves->Distance - before, perSecond, 1e-3f);

    world.ui->SetBoomTime(true);
    before = world.waves->Distance;
    world.Run(1);
    EXPECT_NEAR(world.waves->Distance - before, perSecond * 0.3f, 1e-3f);
    world.ui->SetBoomTime(false);

    world.ui->SetPaused(true);
    before = world.waves->Distance;
    float waveX = LevelWorld::X(world.Wave(1, 0));
    world.Run(1);
    EXPECT_FLOAT_EQ(world.waves->Distance, before);
    EXPECT_FLOAT_EQ(LevelWorld::X(world.Wave(1, 0)), waveX);  // the wave stands still too

    world.waves->Levels[0].IsBoss = true;
    world.Wave(0, 0).Wave.IsBoss = true;
    world.StartLevel(0);
    before = world.waves->Distance;
    world.Run(8);  // through the whole slide-in and beyond
    EXPECT_FLOAT_EQ(world.waves->Distance, before);
}

// The timer holds negative seconds and counts up to 0, when a bundle appears. The first wait is a
// whole 2, 3 or 4 seconds, already drawn once the controller has woken.
TEST(WaveControllerFlyingCoins, NeverOnLevelZeroFirstAfterTwoToFourSecondsElsewhereAndTheTimerRunsOn) {
    LevelWorld world;
    world.Build({2, 8});
    host::GameObject* coin = world.waves->flyingCoin();
    ASSERT_NE(coin, nullptr);
    const float first = world.waves->coinTimer();
    EXPECT_TRUE(first == -4 || first == -3 || first == -2) << first;

    world.StartLevel(0);
    // Twenty seconds is far longer than the longest first wait of 4, so a timer that ran on level
    // 0 would show a coin here.
    for (int i = 0; i < 60 * 20; ++i) {
        world.Step();
        ASSERT_FALSE(coin->activeSelf()) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(world.waves->coinTimer(), first);  // the timer does not run on level 0

    world.StartLevel(1);
    int frames = 0;
    while (!coin->activeSelf() && frames < 600) {
        world.Step();
        ++frames;
    }
    EXPECT_NEAR(frames * test::TestWorld::kFrame, -first, 0.02f);
    // The next bundle is 12 to 17 s away, with a value of 35 or 60, ahead of the plane.
    EXPECT_GE(world.waves->coinTimer(), -17.0f);
    EXPECT_LE(world.waves->coinTimer(), -12.0f);
    const int value = coin->GetComponent<game::CollectableCoin>()->collectValue();
    EXPECT_TRUE(value == 35 || value == 60) << value;
    const glm::vec3 at = coin->transform().localPosition();
    EXPECT_FLOAT_EQ(at.x, 33);
    EXPECT_EQ(at.z, std::floor(at.z));
    EXPECT_GE(at.z, -8);
    EXPECT_LE(at.z, 7);

    // A new try hides the bundle but keeps the timer.
    const float timer = world.waves->coinTimer();
    world.StartLevel(1);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_FLOAT_EQ(world.waves->coinTimer(), timer);
}

// With ItemsF at 30 the timer lands between -17 and -12, the same range as in the test above
// without a gun controller; with 80 it lands between -12 and -7.
TEST(WaveControllerFlyingCoins, TheIntervalShortensAsTheItemsValueGrows) {
    for (float items : {30.0f, 80.0f}) {
        LevelWorld world;
        host::GameObject& gunsGo = world.Create("Guns");
        game::GunController& guns = gunsGo.AddComponent<game::GunController>();
        guns.ItemsF = items;
        world.Build({2, 8});
        world.StartLevel(1);
        host::GameObject* coin = world.waves->flyingCoin();
        for (int frames = 0; !coin->activeSelf() && frames < 600; ++frames) world.Step();
        ASSERT_TRUE(coin->activeSelf());
        // The next bundle comes 15 to 20 s less a tenth of the value away.
        EXPECT_GE(world.waves->coinTimer(), items * 0.1f - 20) << items;
        EXPECT_LE(world.waves->coinTimer(), items * 0.1f - 15) << items;
    }
}

// The state is dirtied after a first start of level 1 and checked after a second one, because
// StartLevel is what calls Reset. PlaneDistances stays empty, so nothing places the marker on a
// wave again once it is taken back.
TEST(WaveControllerReset, AResetClearsTheStageCountersAndPutsTheMarkerAndPickupsAway) {
    LevelWorld world;
    world.Prepare({2, 2});
    host::GameObject& marker = world.Create("PlaneMarker");
    world.waves->PlaneDistanceObj = &marker;
    world.Wake();
    world.StartLevel(1);
    marker.transform().SetParent(&world.Wave(1, 0).transform());
    marker.SetActive(true);
    game::WaveController& w = *world.waves;
    w.StageScore = w.StageBreakableScore = w.StageEnemyKills = w.StageComboScore = w.StageHitCounter =
        w.StageCoinCounter = 9;
    world.waves->flyingGun()->SetActive(true);
    auto* gun = world.waves->flyingGun()->GetComponent<game::CollectableCoin>();
    gun->ForcedGunType = game::GunType::Sweep;
    gun->ResetCoin(3);

    world.StartLevel(1);
    for (int counter : {w.StageScore, w.StageBreakableScore, w.StageEnemyKills, w.StageComboScore, w.StageHitCounter,
                        w.StageCoinCounter})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(marker.transform().parent(), &world.waves->transform());
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(world.waves->flyingGun()->activeSelf());
    EXPECT_EQ(gun->collectValue(), 0);  // a new gun drawn: the forced sweep, on button 0
    EXPECT_TRUE(world.waves->running());
}

// The closer start is 15.5 + 3 x ratio + 5, where the ratio is 2 - 1.7777778 x width / height.
// That is 23.5 at a ratio of 1 and 24.1 at 1.2, so a taller screen starts the first wave slightly
// further away.
TEST(WaveControllerWaves, TheFirstWaveAfterLaunchStartsCloserAndLaterOnesAtTheirOwnStart) {
    struct Case {
        int width, height;
        float firstX;
    };
    // 16:9 gives a ratio of 1; 1080 x 2400 gives 2 - 1.7777778 x 0.45 = 1.2.
    for (const Case& c : {Case{1080, 1920, 23.5f}, Case{1080, 2400, 15.5f + 1.2f * 3 + 5}}) {
        LevelWorld world;
        world.SetScreen(c.width, c.height);
        world.Build({3});
        world.StartLevel(0);
        EXPECT_NEAR(LevelWorld::X(world.Wave(0, 0)), c.firstX, 1e-4f) << c.width << "x" << c.height;
        while (!LevelWorld::Shown(world.Wave(0, 1))) world.Step();
        EXPECT_FLOAT_EQ(LevelWorld::X(world.Wave(0, 1)), 31.5f);

        world.StartLevel(0);  // a retry: the first wave is no longer moved closer
        EXPECT_FLOAT_EQ(LevelWorld::X(world.Wave(0, 0)), 31.5f);
        EXPECT_FALSE(LevelWorld::Shown(world.Wave(0, 1)));
    }
}

TEST(WaveControllerWaves, ALevelStartSetsSpeedAndThemeAndTheLastWaveCarriesTheGoal) {
    LevelWorld world;
    world.Prepare({2, 3});
    auto& changer = world.waves->gameObject().AddComponent<game::EndlessColorChanger>();
    world.waves->Levels[1].LevelSpeed = 6;
    world.waves->Levels[1].Color = 4;
    world.Wake();
    world.StartLevel(1);
    EXPECT_FLOAT_EQ(world.waves->Speed, 6);
    EXPECT_EQ(changer.currentColorId(), 4);
    host::GameObject* goal = world.waves->GoalTrigger;
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(goal->activeInHierarchy());

    // Setting the counter to the last index of three waves skips the scrolling: NextWave starts
    // the wave the counter names and hangs the goal on it, 26 units along x.
    world.waves->CurrentWaveCounter = 2;
    world.waves->NextWave();
    EXPECT_EQ(goal->transform().parent(), &world.Wave(1, 2).transform());
    EXPECT_EQ(goal->transform().localPosition(), glm::vec3(26, 0, 0));
    EXPECT_TRUE(goal->activeInHierarchy());

    world.waves->CurrentWaveCounter = 3;  // past the last wave: nothing starts
    world.waves->NextWave();
    EXPECT_EQ(world.waves->currentWave(), &world.Wave(1, 2));

    // Only levels 0 and 1 exist. An index past the end has to end in a log line and not in a read
    // beyond Levels; the text is matched exactly as the controller writes it.
    world.save->CurrentLevel = 7;
    world.waves->CurrentWaveCounter = 0;
    world.waves->NextWave();
    EXPECT_TRUE(world.engine.log().Contains("no more levels, bugaa!"));
}

// A start adds one to the stored count of that level. Passing the level neither adds to it nor
// clears it, so one start before the pass and two after it make 3.
TEST(WaveControllerTries, TriesAreCountedPerLevelAndReportedInTheCompletionEvent) {
    LevelWorld world;
    world.Build({1, 1, 1, 1, 1});
    const std::string key = "tries4";
    EXPECT_FALSE(world.connected.store.values.contains(key));
    world.save->CurrentLevel = 4;
    EXPECT_EQ(world.waves->CompletedEventDetails()["Tries"], 1);  // a missing key reports 1

    world.StartLevel(4);
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at(key)), 1);
    world.waves->StageScore = 300;
    world.waves->StageComboScore = 40;
    world.waves->StageHitCounter = 2;
    world.save->TimePlayed = 75.6f;
    world.waves->LevelPassed();
    ASSERT_EQ(world.Events().size(), 1u);
    EXPECT_EQ(world.Events()[0].name, "COMPLETED Level 4");
    // PlayTime drops the fraction of 75.6, Died is the stage's hit counter and Score includes the
    // combo score: 300 + 40 = 340. The comparison is on text, so the order of the keys matters
    // too.
    EXPECT_EQ(host::Json::Dump(world.Events()[0].details), R"({"PlayTime":75,"Tries":1,"Died":2,"Score":340})");

    world.StartLevel(4);
    world.StartLevel(4);
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at(key)), 3);
    EXPECT_FALSE(world.connected.store.values.contains("tries3"));
}

TEST(WaveControllerPassed, LevelPassedStoresTheRecordResetsTheWavesAndTakesTheGoalBack) {
    LevelWorld world;
    world.Build({2, 2});
    world.StartLevel(1);
    world.waves->StageScore = 120;
    world.waves->StageHitCounter = 1;
    while (!LevelWorld::Shown(world.Wave(1, 1))) world.Step();
    // The goal has to be on the last wave before LevelPassed, or finding it under the controller
    // afterwards would prove nothing.
    ASSERT_EQ(world.waves->GoalTrigger->transform().parent(), &world.Wave(1, 1).transform());

    world.waves->LevelPassed();
    EXPECT_TRUE(world.ui->WaveAppearing());
    EXPECT_FLOAT_EQ(world.shake->ShakeTimeMax, 1.5f);
    EXPECT_EQ(world.waves->GoalTrigger->transform().parent(), &world.waves->transform());
    EXPECT_FALSE(LevelWorld::Shown(world.Wave(1, 0)));
    EXPECT_FALSE(LevelWorld::Shown(world.Wave(1, 1)));
    EXPECT_TRUE(world.waves->MakeUnlockEffect);
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("LD_r1")), 120);
    EXPECT_EQ(std::get<std::int32_t>(world.connected.store.values.at("LD_h1")), 1);
    EXPECT_FALSE(world.waves->running());
}

TEST(WaveControllerPassed, DisableWaveHidesTheCurrentWaveAndShownProjectiles) {
    LevelWorld world;
    world.Build({3});
    // No level has started yet, so there is no current wave to hide, and the call has to cope with
    // that.
    world.waves->DisableWave();
    world.StartLevel(0);
    host::GameObject& shot = world.Create("Shot");
    shot.AddComponent<game::BulletBehaviour>();
    world.waves->DisableWave();
    EXPECT_FALSE(LevelWorld::Shown(world.Wave(0, 0)));
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_FALSE(world.waves->running());
}

TEST(WaveControllerBoss, TheBossWaveSlidesInAndDoesNotScroll) {
    LevelWorld world;
    world.Prepare({1});
    world.waves->Levels[0].IsBoss = true;
    world.waves->Levels[0].LevelSpeed = 5;
    world.Wake();
    game::WaveDetails& boss = world.Wave(0, 0);
    // The level's flag selects the boss start; the wave's own flag is what keeps it from
    // scrolling, so this test sets both.
    boss.Wave.IsBoss = true;
    world.StartLevel(0);
    EXPECT_TRUE(world.waves->BossMode);
    EXPECT_TRUE(world.ui->WaveAppearing());
    EXPECT_FLOAT_EQ(world.shake->ShakeTimeMax, 1);
    EXPECT_EQ(world.shake->ShakeVector, glm::vec3(0, -0.6f, 0));
    EXPECT_EQ(world.music->MusicType, game::AudioSwicher::AUDIO_TYPE::Molli);
    EXPECT_FLOAT_EQ(world.waves->Speed, 5);
    EXPECT_FLOAT_EQ(LevelWorld::X(boss), 31.5f);

    world.Run(1.2f + 2.0f);  // half way through the slide from 23.5
    // The slide lasts 4 s, so after 2 s it has covered half of 23.5 and the wave stands near
    // 11.75; the tolerance covers a couple of frames.
    EXPECT_NEAR(LevelWorld::X(boss), 23.5f / 2, 0.25f);
    EXPECT_TRUE(world.ui->WaveAppearing());
    world.Run(1.6f);  // the last half second: enemies may act
    // 4.8 s have now passed. The slide ends at 1.2 + 4 = 5.2 s and the flag drops half a second
    // before that, at 4.7 s, so the wave is still moving here.
    EXPECT_FALSE(world.ui->WaveAppearing());
    world.Run(1.0f);
    EXPECT_FLOAT_EQ(LevelWorld::X(boss), 0);
    EXPECT_FALSE(world.ui->WaveAppearing());
    // At the level's speed of 5, a scrolling wave would have gone 15 units past the plane in this
    // time.
    world.Run(3.0f);
    EXPECT_FLOAT_EQ(LevelWorld::X(boss), 0);  // a boss wave stays put
}

// Only the first character counts: 3 gives Shooter_Boss3, 12 gives Shooter_Boss1, and a 0 or a
// letter gives no achievement. The rest of the defeat, such as the note, the music and the
// counters, happens whatever the name is.
TEST(WaveControllerBoss, TheBossAchievementFollowsTheFirstDigitOfTheLevelName) {
    struct Case {
        const char* name;
        std::vector<std::string> submitted;
    };
    for (const Case& c : {Case{"3 DREADNOUGHT", {"Shooter_Boss3"}}, Case{"BOSS OF THE SEA", {}},
                          Case{"0 TRAINER", {}}, Case{"12 TWINS", {"Shooter_Boss1"}}}) {
        LevelWorld world;
        world.Prepare({1});
        world.waves->Levels[0].IsBoss = true;
        world.waves->Levels[0].Name = c.name;
        world.Wake();
        world.StartLevel(0);
        world.gameCenter->LoggedIn = true;
        world.save->KillCounter = 12;
        // BossMode is already on from the start, so the NextWave below ends the fight instead of
        // starting wave 0 again.
        world.waves->CurrentWaveCounter = 0;
        world.waves->NextWave();  // the boss died
        EXPECT_EQ(world.gameCenter->Unlocked(), c.submitted) << c.name;
        EXPECT_EQ(world.note->NoteText->text(), std::string(c.name) + " BEATED");
        EXPECT_EQ(world.music->MusicType, game::AudioSwicher::AUDIO_TYPE::Duuri);
        EXPECT_EQ(world.save->BossCounter, 1);
        EXPECT_EQ(world.save->TotalKillCounter, 12);
        EXPECT_EQ(world.save->KillCounter, 0);
        EXPECT_FALSE(world.waves->BossMode);
        EXPECT_TRUE(world.plane->IsCompleted);  // the run controller's LevelCompleted ran
        ASSERT_EQ(world.Events().size(), 1u);
        EXPECT_EQ(world.Events()[0].name, std::string("COMPLETED ") + c.name);
    }
}

}  // namespace

namespace {

// The progress events upload the cloud save while it is on.
TEST(WaveControllerCloud, TheBossDeathAndTheLevelPassEachUploadTheCloudSave) {
    test::LevelWorld world;
    world.Prepare({1});
    world.waves->Levels[0].IsBoss = true;
    world.waves->Levels[0].Name = "1 SKY FORT";
    host::GameObject& extra = world.Create("CloudParts");
    extra.AddComponent<game::GunController>();
    game::GPSSaveGame& cloud = extra.AddComponent<game::GPSSaveGame>();
    world.Wake();
    auto& saved = dynamic_cast<host::ScriptedSavedGames&>(world.engine.Get<host::Platform>().savedGames());
    game::GameDataController::Save<bool>(true, game::GPSSaveGame::kCloudOnKey);
    world.gameCenter->Authenticate();
    world.Step(3);  // the start-up check: an empty cloud
    ASSERT_TRUE(cloud.synced());

    world.StartLevel(0);
    world.waves->CurrentWaveCounter = 0;
    world.waves->NextWave();  // the boss died
    world.Step(2);
    // The count covers the whole run, so 1 also shows that the check against an empty cloud and
    // the level start uploaded nothing.
    EXPECT_EQ(saved.saveCalls, 1);
    world.waves->LevelPassed();
    world.Step(2);
    EXPECT_EQ(saved.saveCalls, 2);
    EXPECT_NE(saved.snapshots["SavesData"].find("\"BC\":1"), std::string::npos);
}

// The plane-distance marker rides the wave that brings it to the plane just as the flown
// distance reaches the next plane's distance, whichever wave of the level that is.
TEST(WaveControllerPlaneMarker, MeetsThePlaneWhenTheDistanceReachesTheNextPlane) {
    // At the scale of 0.25 the targets are 10, 20 and 50. At about 0.81 a second they are reached
    // after some 12, 25 and 62 s, far apart in the level.
    for (float designed : {40.0f, 80.0f, 200.0f}) {
        LevelWorld world;
        world.Prepare({12});
        host::GameObject& marker = world.scene.CreateDormant("PlaneLine", &world.waves->transform());
        world.waves->PlaneDistanceObj = &marker;
        world.waves->PlaneDistances = {designed};
        world.Wake();
        world.StartLevel(0);
        const float target = designed * game::WaveController::PlaneDistanceScale;
        ASSERT_EQ(world.waves->GetPlaneDistance(), static_cast<int>(target));
        bool met = false;
        // Two minutes are enough: the twelfth wave crosses x = 0 after (23.5 + 11 x 31.5) / 3.5 =
        // 105.7 s.
        for (int frame = 0; frame < 60 * 120 && !met; ++frame) {
            world.Step();
            if (!marker.activeInHierarchy()) continue;
            // The controller's x stands for the plane's, so the first frame at or behind it is the
            // meeting. Distance grows by about 0.013 a frame, well inside the tolerance of 0.1.
            if (marker.transform().position().x > world.waves->transform().position().x) continue;
            met = true;
            EXPECT_NEAR(world.waves->Distance, target, 0.1f) << designed;
        }
        EXPECT_TRUE(met) << designed;
    }
}

TEST(WaveControllerPlaneMarker, StaysHiddenWithNoPlaneDistancesAndGoesBackAtAReset) {
    LevelWorld world;
    world.Prepare({12});
    host::GameObject& marker = world.scene.CreateDormant("PlaneLine", &world.waves->transform());
    world.waves->PlaneDistanceObj = &marker;
    world.Wake();
    world.StartLevel(0);
    // In twenty seconds two waves cross zero, at about 6.7 and 15.7 s, so neither the start nor a
    // hand-over may show the marker while the table is empty.
    world.Run(20);
    EXPECT_FALSE(marker.activeSelf());

    world.waves->PlaneDistances = {10};  // set after creation, so not scaled: on the first wave
    world.StartLevel(0);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_EQ(marker.transform().parent(), &world.Wave(0, 0).transform());
    world.StartLevel(0);  // a retry takes it back before placing it again
    EXPECT_EQ(marker.transform().parent(), &world.Wave(0, 0).transform());
    world.waves->PlaneDistances = {};
    world.StartLevel(0);
    EXPECT_EQ(marker.transform().parent(), &world.waves->transform());
    EXPECT_FALSE(marker.activeSelf());
}

}  // namespace
