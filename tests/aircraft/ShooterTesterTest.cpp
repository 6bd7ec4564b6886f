/*
 * Plays the plane's guns, shields, time freeze, revive and reset in a simulated world and checks
 * what is shown, heard and counted after given stretches of game time. Each test builds its own
 * GunsWorld, puts any saved value in place before Build, then advances time with Step or Run and
 * reads the shooter, the gun area, the wave counters and the UI. Timed behaviour is bracketed by
 * one check just before the limit and one just after, such as 6.9 s and 7.05 s for the
 * seven-second freeze. Projectiles come from fixed pools whose slots are reused, so a shot is
 * detected by a changed bullet number or a changed count of shown copies.
 */
#include "aircraft/GunsWorld.hpp"
#include "host/anim/Animator.hpp"

#include "host/audio/AudioMixer.hpp"
#include "run/AudioSwicher.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::GunsWorld;

// Gun numbers as FireGun, SetupGunButtons and CurrentGun take them. The debug key for a gun is a
// different number: key 2 arms kMissile, which is 1. kSweep is the gun whose shots come from the
// pulses pool.
constexpr int kSweep = 0;
constexpr int kMissile = 1;
constexpr int kSpread = 2;
constexpr int kLaser = 3;
constexpr int kTimer = 4;

// Seconds between the first few basic shots, measured on frames of `frame` seconds.
std::vector<float> BasicIntervals(GunsWorld& w, int shots, float frame) {
    std::vector<float> intervals;
    int last = w.shooter->bulletNumber();
    // While this is negative, time is not added up, so the opening silence before the first shot
    // never counts as an interval. Four intervals therefore take five shots.
    float since = -1;  // no shot seen yet
    // The frame cap keeps a gun that never fires from hanging the test: at 0.001 s a frame it
    // gives up after 100 s. The list is then shorter than asked, so callers check its size before
    // using it.
    for (int i = 0; i < 100000 && static_cast<int>(intervals.size()) < shots; ++i) {
        w.Step(1, frame);
        if (since >= 0) since += frame;
        // Compared for change, not for growth, because the number starts over once the pool has
        // been used up.
        if (w.shooter->bulletNumber() != last) {
            last = w.shooter->bulletNumber();
            if (since >= 0) intervals.push_back(since);
            since = 0;
        }
    }
    return intervals;
}

TEST(ShooterPools, CreationFillsEveryPoolWithHiddenCopies) {
    GunsWorld w;
    w.Build();
    EXPECT_EQ(w.shooter->bullets().size(), 15u);
    EXPECT_EQ(w.shooter->explosions().size(), 15u);
    EXPECT_EQ(w.shooter->missiles().size(), 8u);
    EXPECT_EQ(w.shooter->spreadBullets().size(), 3u);
    EXPECT_EQ(w.shooter->pulses().size(), 3u);
    // Asserted rather than expected, since the pointer is dereferenced further down.
    ASSERT_NE(w.shooter->laserCopy(), nullptr);
    // Pointers let one loop look at the five pools in place; this works because the accessors
    // return references to the same container type.
    for (const auto* pool : {&w.shooter->bullets(), &w.shooter->explosions(), &w.shooter->missiles(),
                             &w.shooter->spreadBullets(), &w.shooter->pulses()})
        EXPECT_EQ(w.ShownCount(*pool), 0);
    EXPECT_FALSE(w.shooter->laserCopy()->activeSelf());
    EXPECT_EQ(w.shooter->Shields.size(), 6u);
}

TEST(ShooterBasicGun, StaysSilentForTwoSecondsThenFiresFromThePoolAtTheFiringPoint) {
    GunsWorld w;
    w.Build();
    w.Run(1.9f);
    EXPECT_EQ(w.ShownCount(w.shooter->bullets()), 0);
    // The first shot comes a little after 2 s, so the last stretch is stepped frame by frame and
    // stops at the first bullet. A longer Run would let it fly out of the range checked below.
    for (int i = 0; i < 12 && w.ShownCount(w.shooter->bullets()) == 0; ++i) w.Step();
    ASSERT_EQ(w.ShownCount(w.shooter->bullets()), 1);
    // Launched from the firing point; it may have flown one frame up the screen (+x) already.
    const glm::vec3 p = w.shooter->bullets()[0]->transform().position();
    EXPECT_GE(p.x, GunsWorld::kShootPoint.x);
    // One frame of flight at 15 units a second is 15 / 60 = 0.25 units; the extra 1e-4 absorbs
    // float rounding.
    EXPECT_LE(p.x, GunsWorld::kShootPoint.x + 15.0f / 60.0f + 1e-4f);
    EXPECT_FLOAT_EQ(p.y, GunsWorld::kShootPoint.y);
    EXPECT_NEAR(p.z, GunsWorld::kShootPoint.z, 0.25f);
    EXPECT_TRUE(w.shooter->Bulletsounds->isPlaying());

    // Fifteen bullets in turn, then the first one again.
    w.Run(15 * 0.27f);
    // The run lasts 15 * 0.27 = 4.05 s, enough for the whole pool at intervals of 0.25 s or less.
    // All fifteen copies are out and the number has not run past the pool.
    EXPECT_EQ(w.ShownCount(w.shooter->bullets()), 15);
    EXPECT_LE(w.shooter->bulletNumber(), 15);
}

TEST(ShooterBasicGun, WithoutAFiringPointOfItsOwnTheChosenPlanesServes) {
    GunsWorld w;
    // Two shields let the plane survive the hit at the end of the test. With one shield the hit
    // would pause the game instead of starting the blink.
    w.Store("IteU", std::int32_t{2});
    w.Build();
    w.plane->Planes.push_back({w.plane->Ship, w.shootPoint, w.body});
    // With both of the shooter's own references gone, the entry added to Planes has to supply the
    // firing point for the shot and the renderer for the blink.
    w.shooter->Airplane = nullptr;
    w.shooter->PlaneRenderer = nullptr;
    w.shootPoint->SetLocalPosition({3, 0, 0});
    w.Run(1.9f);
    for (int i = 0; i < 12 && w.ShownCount(w.shooter->bullets()) == 0; ++i) w.Step();
    ASSERT_EQ(w.ShownCount(w.shooter->bullets()), 1);
    EXPECT_NEAR(w.shooter->bullets()[0]->transform().position().x, 3, 15.0f / 60.0f + 1e-4f);

    w.shooter->HitOnPlayer();
    bool blinkSeen = false;
    // Blinking alternates, so a single frame may catch the plane in its normal material. The
    // result is collected over 30 frames.
    for (int i = 0; i < 30; ++i) {
        w.Step();
        blinkSeen |= w.Blinking();
    }
    EXPECT_TRUE(blinkSeen);
}

TEST(ShooterBasicGun, TheIntervalShrinksWithTheFireRateDownToItsCap) {
    struct Case {
        float fireRate;
        bool fireRateExtra;
        float interval;
    };
    // The interval is 0.25 s less 0.0005 s per point of FireRateF, and the extra multiplies the
    // points by 1.15. A rate of 100 cuts 0.05 s and gives 0.20 s; 220 would cut 0.11 s, is held to
    // 0.1 s and gives 0.15 s.
    const Case cases[] = {
        {20, false, 0.24f},
        {20, true, 0.25f - 20 * 1.15f * 0.0005f},
        {100, false, 0.20f},
        {220, false, 0.15f},
        {1000, false, 0.15f},  // the cut stops at 0.1 s
        {1000, true, 0.15f},
    };
    // Frames of a millisecond are needed because at rate 20 the extra shortens the interval by
    // just 0.0015 s, far less than a frame at 60 per second.
    constexpr float kFrame = 0.001f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "FireRateF " << c.fireRate << (c.fireRateExtra ? " with the extra" : ""));
        GunsWorld w;
        w.Build();
        w.guns->FireRateF = c.fireRate;
        w.plane->SetPlane(c.fireRateExtra ? 4 : 0);  // plane 4's extra is the fire rate
        const std::vector<float> intervals = BasicIntervals(w, 4, kFrame);
        ASSERT_EQ(intervals.size(), 4u);
        // The pending shot clears on the first frame past the interval and fires on the next.
        for (float interval : intervals) {
            EXPECT_GT(interval, c.interval);
            // One frame to pass the interval and one to fire make two; the other half frame covers
            // rounding in the summed steps. For 0.24 s the measured value lies above 0.24 and at
            // most at 0.2425.
            EXPECT_LE(interval, c.interval + 2.5f * kFrame);
        }
    }
}

TEST(ShooterBasicGun, HoldsFireDuringABossSlideInAndWhilePaused) {
    for (bool slideIn : {true, false}) {
        SCOPED_TRACE(slideIn ? "boss slide-in" : "paused");
        GunsWorld w;
        w.Build();
        // The gun must already be firing, otherwise the unchanged bullet number and the paused
        // sound below would prove nothing.
        w.Run(2.5f);
        ASSERT_TRUE(w.shooter->Bulletsounds->isPlaying());
        if (slideIn)
            w.ui->SetWaveAppearing(true);
        else
            w.ui->SetPaused(true);
        const int before = w.shooter->bulletNumber();
        w.area->SetupGunButtons(kMissile);
        w.area->CurrentGun = kMissile;  // a request that waits for play to resume
        w.Run(2);
        EXPECT_EQ(w.shooter->bulletNumber(), before);
        EXPECT_TRUE(w.shooter->Bulletsounds->isPaused());
        EXPECT_EQ(w.ShownCount(w.shooter->missiles()), 0);
        // The request is kept, not dropped, while fire is held; the missiles after the resume come
        // from it without a second request.
        EXPECT_EQ(w.area->CurrentGun, kMissile);

        // Both flags are cleared whichever was set, so the two cases share one ending.
        w.ui->SetWaveAppearing(false);
        w.ui->SetPaused(false);
        w.Run(0.8f);
        EXPECT_GT(w.ShownCount(w.shooter->missiles()), 0);
    }
}

TEST(ShooterSpecialGuns, AMissileSalvoIsSixMissilesAboutATenthApartAndEightWithTheExtra) {
    for (bool extra : {false, true}) {
        SCOPED_TRACE(extra ? "extra missiles" : "any other plane");
        GunsWorld w;
        w.Build();
        w.plane->SetPlane(extra ? 2 : 3);  // plane 2's extra is the missiles; plane 3's is the magnet
        // Gets past the opening two seconds of silence before the salvo is asked for.
        w.Run(3);
        w.FireGun(kMissile);
        EXPECT_EQ(w.area->CurrentGun, game::ControlArea::kNoGun);  // the shot is done
        EXPECT_EQ(w.area->selected(), game::ControlArea::kNoGun);

        std::vector<float> firedAt;
        float t = 0;
        // 120 frames are two seconds at 60 a second. Eight missiles have seven gaps of less than
        // 0.134 s, so even the longer salvo ends within about 0.94 s and the rest of the time
        // would reveal a surplus missile.
        for (int frame = 0; frame < 120; ++frame) {
            const int before = w.ShownCount(w.shooter->missiles());
            w.Step();
            t += GunsWorld::kFrame;
            // A launch shows as a rise in the count, noted once per frame. Two missiles launched
            // in the same frame would be recorded as one and fail the size check.
            if (w.ShownCount(w.shooter->missiles()) > before) firedAt.push_back(t);
        }
        const std::size_t expected = extra ? 8 : 6;
        ASSERT_EQ(firedAt.size(), expected);
        EXPECT_EQ(w.ShownCount(w.shooter->missiles()), static_cast<int>(expected));
        for (std::size_t i = 1; i < firedAt.size(); ++i) {
            const float gap = firedAt[i] - firedAt[i - 1];
            EXPECT_GT(gap, 0.1f);
            EXPECT_LT(gap, 0.1f + 2 * GunsWorld::kFrame);
        }
    }
}

TEST(ShooterSpecialGuns, ASpecialShotSilencesTheBasicGunForItsIdleTime) {
    struct Case {
        int gun;
        float idle;
    };
    // The laser's idle time is far longer than the others, and the timer's is the shortest. The
    // missile gun's 0.4 s is shorter than its salvo, so the basic gun resumes while missiles are
    // still leaving.
    const Case cases[] = {{kMissile, 0.4f}, {kSpread, 0.4f}, {kSweep, 0.4f}, {kLaser, 5.4f}, {kTimer, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        GunsWorld w;
        w.Build();
        w.Run(3);
        w.FireGun(c.gun);
        EXPECT_TRUE(w.shooter->Bulletsounds->isPaused());
        const int before = w.shooter->bulletNumber();
        // Stops 0.05 s short of the idle time: for a missile shot, no basic bullet may leave in
        // the first 0.35 s.
        w.Run(c.idle - 0.05f);
        EXPECT_EQ(w.shooter->bulletNumber(), before);
        // Ends 0.30 s after the idle time, which leaves room for a full basic interval of up to
        // 0.25 s.
        w.Run(0.35f);  // the idle time, then what was left of the interval running

        EXPECT_NE(w.shooter->bulletNumber(), before);
    }
}

TEST(ShooterSpecialGuns, SpreadShotsAndPulsesComeFromPoolsOfThreeAndTheLaserIsOneCopy) {
    GunsWorld w;
    w.Build();
    // Four shots against pools of three, so the last one has to take back the first slot.
    for (int i = 0; i < 4; ++i) {
        w.FireGun(kSpread);
        w.FireGun(kSweep);
    }
    EXPECT_EQ(w.ShownCount(w.shooter->spreadBullets()), 3);
    EXPECT_EQ(w.ShownCount(w.shooter->pulses()), 3);
    const glm::vec3 p = w.shooter->spreadBullets()[0]->transform().position();  // the fourth shot reused it
    EXPECT_GE(p.x, GunsWorld::kShootPoint.x);  // set off from the firing point, drifting up the screen
    EXPECT_LT(p.x, GunsWorld::kShootPoint.x + 1);
    EXPECT_FLOAT_EQ(p.z, GunsWorld::kShootPoint.z);
    w.FireGun(kLaser);
    EXPECT_TRUE(w.shooter->laserCopy()->activeSelf());
}

TEST(ShooterTimeFreeze, LastsSevenSecondsAndEndsWithTheHitSound) {
    GunsWorld w;
    w.Build();
    w.FireGun(kTimer);
    EXPECT_TRUE(w.ui->BoomTime());
    EXPECT_TRUE(w.ui->ClockAudio->isPlaying());
    EXPECT_FLOAT_EQ(w.shooter->HitAudio->Pitch, 1);  // raised for the start only
    w.Run(6.9f);
    EXPECT_TRUE(w.ui->BoomTime());
    // Silences the hit sound that the start of the freeze set off, so that finding it playing
    // below can be put down to the end of the freeze.
    w.shooter->HitAudio->Stop();
    // Brings the total to 7.05 s, just past the seven-second limit.
    w.Run(0.15f);
    EXPECT_FALSE(w.ui->BoomTime());
    EXPECT_TRUE(w.shooter->HitAudio->isPlaying());
    EXPECT_FALSE(w.ui->ClockAudio->isPlaying());
}

// The shipped music switcher: the freeze muffles the major mix and its end opens it again; a
// boss fight's minor mix is left as it is.
TEST(ShooterTimeFreeze, MufflesTheMusicWhileItRunsAndRestoresIt) {
    // Both cases read the major mix's cutoff. With the minor mix chosen it has to stay fully open
    // during the freeze.
    struct Case {
        game::AudioSwicher::AUDIO_TYPE mix;
        float cutoffDuring;
    };
    for (const Case& c : {Case{game::AudioSwicher::AUDIO_TYPE::Duuri, 700},
                          Case{game::AudioSwicher::AUDIO_TYPE::Molli, host::AudioMixer::kOpenCutoff}}) {
        GunsWorld w;
        w.Build();
        // The switcher has to exist before the freeze starts, as it is the part that reacts to the
        // freeze in this test; spawning it also fills AudioSwicher::Instance.
        ASSERT_NE(host::Spawn(host::TemplateRef{"MusicSwitcher"}, w.scene), nullptr);
        ASSERT_NE(game::AudioSwicher::Instance, nullptr);
        game::AudioSwicher::Instance->StartAudios();
        game::AudioSwicher::Instance->SwichAudio(c.mix, 0);
        host::AudioMixer& mixer = w.engine.Get<host::AudioMixer>();
        float cutoff = 0;
        w.FireGun(kTimer);
        // The cutoff is read 1.5 s in, well inside the freeze, to give it time to settle within 1
        // of its target.
        w.Run(1.5f);
        ASSERT_TRUE(mixer.GetFloat("MusicMajorCutoff", cutoff));
        EXPECT_NEAR(cutoff, c.cutoffDuring, 1) << static_cast<int>(c.mix);
        // 1.5 + 6 = 7.5 s, so the freeze has been over for about half a second and the filter has
        // had time to open again.
        w.Run(6);
        EXPECT_FALSE(w.ui->BoomTime());
        ASSERT_TRUE(mixer.GetFloat("MusicMajorCutoff", cutoff));
        EXPECT_NEAR(cutoff, host::AudioMixer::kOpenCutoff, 1);
    }
}

TEST(ShooterTimeFreeze, OpeningTheMapEndsItSilently) {
    GunsWorld w;
    w.Build();
    w.FireGun(kTimer);
    w.Run(2);
    // Stops the starting sound first; otherwise it could be mistaken for an end sound when the map
    // opens.
    w.shooter->HitAudio->Stop();
    w.ui->OpenLevelSelection(false);
    EXPECT_FALSE(w.ui->BoomTime());
    EXPECT_FALSE(w.shooter->HitAudio->isPlaying());
    EXPECT_FALSE(w.ui->ClockAudio->isPlaying());
    // Play is resumed so that time can run on to 2 + 6 = 8 s. A timer left over from the freeze
    // would come due at 7 s and be noticed.
    w.ui->SetPaused(false);
    w.Run(6);
    EXPECT_FALSE(w.ui->BoomTime());
    EXPECT_FALSE(w.shooter->HitAudio->isPlaying());  // the old timer does not fire later
}

TEST(ShooterHits, OneShieldDiesOnTheFirstHit) {
    GunsWorld w;
    w.Build();
    EXPECT_EQ(w.shooter->hitCount(), 1);
    EXPECT_EQ(w.HeartsShown(), 1);
    w.shooter->HitOnPlayer();
    EXPECT_EQ(w.waves->StageHitCounter, 1);
    EXPECT_TRUE(w.ui->Paused());
    EXPECT_EQ(w.HeartsShown(), 0);
    EXPECT_TRUE(w.shooter->HeartHitEffect->activeSelf());
    EXPECT_TRUE(w.shooter->HitAudio->isPlaying());
    // The hit effect lasts about one second and runs out even though the game is paused by the
    // lost last shield.
    w.Run(0.9f);
    EXPECT_TRUE(w.shooter->HeartHitEffect->activeSelf());
    w.Run(0.2f);
    EXPECT_FALSE(w.shooter->HeartHitEffect->activeSelf());

    w.shooter->HitOnPlayer();  // paused: ignored
    EXPECT_EQ(w.waves->StageHitCounter, 1);
}

TEST(ShooterHits, TwoShieldsSurviveOneHitWithThreeSecondsOfInvulnerability) {
    GunsWorld w;
    w.Store("IteU", std::int32_t{2});
    w.Build();
    ASSERT_EQ(w.shooter->hitCount(), 2);
    EXPECT_EQ(w.HeartsShown(), 2);
    // The hit takes shield 1, the higher index, and leaves shield 0 standing.
    w.shooter->HitOnPlayer();
    EXPECT_EQ(w.shooter->hitCount(), 1);
    EXPECT_EQ(w.HeartsShown(), 1);
    EXPECT_FALSE(w.ui->Paused());
    EXPECT_TRUE(w.shooter->invulnerable());
    EXPECT_TRUE(w.ShieldShown(0));

    // The lost shield blinks while the plane is invulnerable; a second hit is ignored.
    bool lostShieldShown = false;
    bool lostShieldHidden = false;
    bool blinkSeen = false;
    for (float t = 0; t < 2.9f; t += GunsWorld::kFrame) {
        w.Step();
        lostShieldShown |= w.ShieldShown(1);
        lostShieldHidden |= !w.ShieldShown(1);
        blinkSeen |= w.Blinking();
        // Hitting in each frame also shows that an ignored hit does not renew the protection: the
        // last one lands about 2.9 s in, yet the plane is vulnerable again by 3.1 s.
        w.shooter->HitOnPlayer();
    }
    // Seen both shown and hidden means it blinked; either flag alone would also fit a shield that
    // stays put.
    EXPECT_TRUE(lostShieldShown && lostShieldHidden);
    EXPECT_TRUE(blinkSeen);
    EXPECT_EQ(w.waves->StageHitCounter, 1);
    EXPECT_EQ(w.shooter->hitCount(), 1);

    w.Run(0.2f);
    EXPECT_FALSE(w.shooter->invulnerable());
    EXPECT_FALSE(w.Blinking());  // the plane's own material is back
    EXPECT_FALSE(w.ShieldShown(1));
    EXPECT_FALSE(w.shooter->HeartHitEffect->activeSelf());
    // With one shield left and the protection over, this hit counts and pauses the game.
    w.shooter->HitOnPlayer();
    EXPECT_EQ(w.waves->StageHitCounter, 2);
    EXPECT_TRUE(w.ui->Paused());
}

TEST(ShooterHits, HitsAreIgnoredOnTheVictoryScreenAndOnTheVictoryLap) {
    GunsWorld w;
    w.Build();
    w.ui->VictoryPopUp->SetActive(true);
    w.shooter->HitOnPlayer();
    EXPECT_EQ(w.waves->StageHitCounter, 0);
    w.ui->VictoryPopUp->SetActive(false);

    // On the victory lap the popup is hidden again, so the hit has to be refused because of the
    // plane's own state. One shield is left, so a hit that counted would also pause the game.
    w.plane->Completed();
    w.Run(2);
    w.shooter->HitOnPlayer();
    EXPECT_EQ(w.waves->StageHitCounter, 0);
    EXPECT_FALSE(w.ui->Paused());
    EXPECT_EQ(w.shooter->hitCount(), 1);
}

TEST(ShooterRevive, AnAcceptedReviveBlinksAndTheLastShieldWarningBlinksAboveLevelZero) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        GunsWorld w;
        w.Build();
        w.save->CurrentLevel = level;
        // The shields are on display for the first three seconds; without this wait that display
        // would be taken for the warning.
        w.Run(3.1f);  // past the start display of the shields
        w.shooter->HitOnPlayer();
        // Lets the one-second hit effect finish before the revive is answered.
        w.Run(1.1f);
        const int scoreBefore = w.waves->StageScore;
        w.ui->ButtonRevive(true);
        EXPECT_FALSE(w.ui->Paused());
        EXPECT_TRUE(w.shooter->invulnerable());
        EXPECT_EQ(w.waves->StageScore, scoreBefore + 1);
        EXPECT_EQ(w.shooter->hitCount(), 1);
        EXPECT_EQ(w.note->NoteText->text(), "CONTINUED!");

        bool blinkSeen = false;
        bool shieldShown = false;
        bool shieldHidden = false;
        bool heartsFollow = true;
        for (float t = 0; t < 2.9f; t += GunsWorld::kFrame) {
            w.Step();
            blinkSeen |= w.Blinking();
            shieldShown |= w.ShieldShown(0);
            shieldHidden |= !w.ShieldShown(0);
            // The comparison binds tighter than &=, so each frame checks that one heart is shown
            // exactly when the shield is, and none otherwise. A single mismatch leaves the flag
            // false for good.
            heartsFollow &= w.HeartsShown() == (w.ShieldShown(0) ? 1 : 0);
        }
        EXPECT_TRUE(blinkSeen);
        EXPECT_TRUE(w.shooter->invulnerable());
        w.Run(0.2f);
        EXPECT_FALSE(w.shooter->invulnerable());
        EXPECT_FALSE(w.Blinking());
        // On level 0 the plane still blinks but the last shield gives no warning, so neither the
        // shield nor a heart appears.
        if (level == 0) {
            EXPECT_FALSE(shieldShown);
            EXPECT_EQ(w.HeartsShown(), 0);
        } else {
            EXPECT_TRUE(shieldShown && shieldHidden);
            EXPECT_TRUE(heartsFollow);
        }
    }
}

TEST(ShooterRevive, ARefusalExplodesAndHidesTheShooterAndTheNextResetShowsIt) {
    GunsWorld w;
    w.Build();
    w.Run(3);
    w.shooter->HitOnPlayer();
    w.Run(1.1f);
    w.ui->ButtonRevive(false);
    EXPECT_FALSE(w.shooter->gameObject().activeSelf());
    ASSERT_EQ(w.ShownCount(w.shooter->explosions()), 1);
    // Exact equality holds because the explosion is placed at the firing point and no time has
    // passed since.
    EXPECT_EQ(w.shooter->explosions()[0]->transform().position(), GunsWorld::kShootPoint);

    // A retry: the shooter comes back by itself, even when its plane root does not show it.
    w.ui->SetPaused(false);
    w.shooter->Reset();
    EXPECT_TRUE(w.shooter->gameObject().activeInHierarchy());
    EXPECT_EQ(w.shooter->hitCount(), 1);
    const int before = w.shooter->bulletNumber();
    w.Run(0.95f);
    EXPECT_EQ(w.shooter->bulletNumber(), before);  // silent for 1 s
    // 0.95 + 0.35 = 1.30 s covers the one second of silence and one basic interval. After creation
    // the silence is two seconds, so the two waits must not be mixed up.
    w.Run(0.35f);
    EXPECT_NE(w.shooter->bulletNumber(), before);
}

TEST(ShooterReset, RefillsAndShowsTheShieldsClearsProjectilesAndDisarms) {
    GunsWorld w;
    w.Store("IteU", std::int32_t{3});
    w.Build();
    w.Run(3);
    // Takes one of the three shields so that the refill can be seen in the count.
    w.shooter->HitOnPlayer();
    w.FireGun(kLaser);
    w.FireGun(kTimer);
    w.area->SetupGunButtons(kSpread);
    // These two checks make sure there is something to clear; without them the checks after Reset
    // could pass with nothing having happened.
    ASSERT_GT(w.ShownCount(w.shooter->bullets()), 0);
    ASSERT_TRUE(w.ui->BoomTime());

    w.shooter->Reset();
    EXPECT_EQ(w.shooter->hitCount(), 3);
    EXPECT_EQ(w.HeartsShown(), 3);
    EXPECT_FALSE(w.ui->BoomTime());
    EXPECT_EQ(w.area->selected(), game::ControlArea::kNoGun);
    EXPECT_EQ(w.ShownCount(w.shooter->bullets()), 0);
    EXPECT_FALSE(w.shooter->laserCopy()->activeSelf());
    // There are six shield objects but three saved shields, so indexes 0 to 2 are shown and 3 to 5
    // stay hidden.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(w.ShieldShown(i), i < 3) << i;
    // Reset starts the three-second display anew: still there at 2.9 s, gone at 3.1 s.
    w.Run(2.9f);
    EXPECT_TRUE(w.ShieldShown(0));
    w.Run(0.2f);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FALSE(w.ShieldShown(i)) << i;
}

TEST(ShooterExplosions, FifteenExplosionsTakeTurnsAndEachPlaysItsBurst) {
    GunsWorld w;
    w.Build();
    // No frame passes between the calls, so no explosion can end and free its slot. The x position
    // records the order: 0 to 14 fill the pool and 15 lands in slot 0.
    for (int i = 0; i < 16; ++i) w.shooter->HitDestroy({static_cast<float>(i), 0, 0});
    EXPECT_EQ(w.ShownCount(w.shooter->explosions()), 15);
    host::GameObject& first = *w.shooter->explosions()[0];
    EXPECT_EQ(first.transform().position(), glm::vec3(15, 0, 0));  // the sixteenth took the oldest
    EXPECT_TRUE(first.GetComponent<host::Animator>()->IsInState("GenericExplosion", 0));
    EXPECT_TRUE(first.GetComponent<host::AudioSource>()->isPlaying());
}

TEST(ShooterDebugKeys, ANumberKeyArmsASpecialGunAndADoubleTapFiresIt) {
    GunsWorld w;
    w.Build();
    // The number keys are tried with this switch on, so it is set before the key is pushed.
    w.shooter->DebugGunKeys = true;
    w.input().PushKey("2", true);
    w.Step();
    // The press and the release go into separate frames, so that the shooter gets a frame in which
    // the key is down.
    w.input().PushKey("2", false);
    w.Step();
    ASSERT_EQ(w.area->selected(), kMissile);

    w.Tap({540, 1500});
    w.Tap({540, 1500});
    // One second is enough for six missiles: five gaps of less than 0.134 s come to under 0.67 s.
    w.Run(1);
    EXPECT_EQ(w.ShownCount(w.shooter->missiles()), 6);
    EXPECT_EQ(w.area->selected(), game::ControlArea::kNoGun);
}

}  // namespace
