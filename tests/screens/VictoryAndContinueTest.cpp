// The victory panel's stars and bonuses, the continue offer with the stand-in video, and the
// coin tripler, on the run controller's scene built in code.
#include "host/ui/Image.hpp"
#include "run/RunWorld.hpp"
#include "screens/TriplerUi.hpp"
#include "services/RewardedVideoPanel.hpp"

#include <gtest/gtest.h>

namespace {

using test::RunWorld;

// The run world with the victory panel's stars, texts and pop-ups, and a video panel.
struct Screens {
    RunWorld world;
    game::RewardedVideoPanel* video = nullptr;
    game::TriplerUi* tripler = nullptr;

    // Level 1 is an ordinary level; passing 0 starts the tutorial level instead. The level starts
    // only at the end, once the victory panel, the video and the tripler are wired up.
    explicit Screens(int level = 1) {
        world.SetReturningPlayer();
        world.Build();
        game::VictoryScreen& v = *world.victory;
        host::GameObject& panel = v.gameObject();
        v.NormalVictory = &Make("Normal", panel);
        v.BossVictory = &Make("Boss", panel);
        v.ScoreText = &Make("Score", *v.NormalVictory).AddComponent<host::Text>();
        v.ComboText = &Make("Combo", *v.NormalVictory).AddComponent<host::Text>();
        for (int i = 0; i < 3; ++i) {
            host::Image& star = Make("Star" + std::to_string(i), *v.NormalVictory).AddComponent<host::Image>();
            // Half grey is the unlit state. Lit() compares against PassedStar, so a star counts as
            // lit only after the panel has recoloured it.
            star.color = host::Color{0.5f, 0.5f, 0.5f, 1};
            v.Stars.push_back(&star);
        }
        v.Star1Effect = &Make("Star1Effect", panel);
        v.Star2Effect = &Make("Star2Effect", panel);
        v.Star3Effect = &Make("Star3Effect", panel);
        v.NoHitEffect = &Make("NoHitEffect", panel);
        v.NoHitsObj = &Make("NoHits", panel);
        v.ContinueButton = &Make("Continue", *v.NormalVictory);
        v.ContinueButtonBoss = &Make("ContinueBoss", *v.BossVictory);

        host::GameObject& videoGo = world.scene.CreateDormant("Video");
        video = &videoGo.AddComponent<game::RewardedVideoPanel>();
        // The object is switched off before Awaken, so waking it leaves the panel hidden until a
        // video is asked for. The tripler below is treated the same way.
        videoGo.SetActive(false);
        world.scene.Awaken(videoGo);

        host::GameObject& triplerGo = world.scene.CreateDormant("Tripler", &world.ui->transform());
        tripler = &triplerGo.AddComponent<game::TriplerUi>();
        tripler->CollectedCoinsText = &Make("Coins", triplerGo).AddComponent<host::Text>();
        world.ui->TriplerAnimator = &triplerGo.AddComponent<host::Animator>();
        triplerGo.SetActive(false);
        world.scene.Awaken(triplerGo);
        world.StartLevelFromMap(level);
    }

    host::GameObject& Make(const std::string& name, host::GameObject& parent) {
        return world.scene.CreateObject(name, &parent.transform());
    }
    // Ends the try as a win and shows the victory panel at once.
    void Win(int score, int combo, int hits) {
        // The three counters go in before the panel is activated, because showing it starts the
        // count that reads them.
        world.waves->StageScore = score;
        world.waves->StageComboScore = combo;
        world.waves->StageHitCounter = hits;
        world.victory->gameObject().SetActive(true);
    }
    bool Lit(int star) const {
        return world.victory->Stars[static_cast<std::size_t>(star)]->color == world.victory->PassedStar;
    }
    // Until the count is over, at most ten seconds.
    void CountToTheEnd() {
        // The step limit keeps a count that never reaches step 5 from hanging the test; the
        // caller's checks then fail instead.
        for (int i = 0; i < 600 && world.victory->step() < 5; ++i) world.Step();
    }
    // Hits until the last shield goes (a revive shields the plane for a while), then the
    // second the destruction takes.
    void Die() {
        // Hitting once per step and stopping at the pause means the number of shields need not be
        // known here. If the game is already paused, no hit is made.
        for (int i = 0; i < 600 && !world.ui->Paused(); ++i) {
            world.shooter->HitOnPlayer();
            world.Step();
        }
        world.Run(1.1f);
    }
};

// The total is score plus combo, and a star needs its threshold to be below that total, not equal
// to it. With 1200 + 300 = 1500, thresholds of 1000 and 1400 light two stars while 1500 itself
// lights none. Each lit star pays 100, and a try without hits adds 200, so the first case pays
// 400.
TEST(VictoryStars, ThresholdsStrictlyBelowTheCountLightStarsAndPay) {
    struct Case {
        const char* name;
        int score, combo, hits;
        int star1, star2, star3;
        bool lit[3];
        int money;
        const char* shown;
    };
    const Case cases[] = {
        {"two stars, no hits", 1200, 300, 0, 1000, 1400, 2000, {true, true, false}, 2 * 100 + 200, "1500"},
        {"two stars, a hit", 1200, 300, 1, 1000, 1400, 2000, {true, true, false}, 2 * 100, "1500"},
        {"a threshold equal to the total", 1200, 300, 1, 1000, 1500, 2000, {true, false, false}, 100, "1500"},
        {"all three", 900, 100, 2, 100, 500, 999, {true, true, true}, 300, "1000"},
        {"none", 50, 0, 3, 100, 200, 300, {false, false, false}, 0, "0050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps stars, effects and money from carrying over. The
        // thresholds must be written before Win() shows the panel.
        Screens s;
        game::WaveLevel& level = s.world.waves->Levels[1];
        level.Star1Score = c.star1;
        level.Star2Score = c.star2;
        level.Star3Score = c.star3;
        // Only the difference is checked, so the balance the world starts with does not matter.
        const int before = s.world.save->Money;
        s.Win(c.score, c.combo, c.hits);
        s.CountToTheEnd();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Lit(i), c.lit[i]) << "star " << i + 1;
        EXPECT_EQ(s.world.victory->Star1Effect->activeSelf(), c.lit[0]);
        EXPECT_EQ(s.world.victory->Star3Effect->activeSelf(), c.lit[2]);
        EXPECT_EQ(s.world.victory->NoHitEffect->activeSelf(), c.hits == 0);
        EXPECT_EQ(s.world.save->Money - before, c.money);
        EXPECT_EQ(s.world.victory->ScoreText->text(), c.shown);
        EXPECT_TRUE(s.world.victory->ContinueButton->activeSelf());
    }
}

TEST(VictoryStars, TheFirstStarLightsDuringTheScoreCountAndTheSecondDuringTheBonus) {
    Screens s;
    game::WaveLevel& level = s.world.waves->Levels[1];
    level.Star1Score = 1000;
    level.Star2Score = 1400;
    level.Star3Score = 2000;
    s.Win(1200, 300, 0);
    while (s.world.victory->step() < 1) s.world.Step();
    // The loop above stops as soon as the score count is done and before the combo is added. At
    // 1200 the total is past 1000 but not 1400; adding 300 later brings it to 1500, which lights
    // the second star.
    EXPECT_TRUE(s.Lit(0));
    EXPECT_FALSE(s.Lit(1));
    EXPECT_EQ(s.world.victory->ScoreText->text(), "1200");
    s.CountToTheEnd();
    EXPECT_TRUE(s.Lit(1));
}

TEST(VictoryStars, ABossVictoryCountsNothingAndShowsItsButtonAfterAThirdOfASecond) {
    Screens s;
    game::WaveLevel& level = s.world.waves->Levels[1];
    level.IsBoss = true;
    const int before = s.world.save->Money;
    s.Win(5000, 500, 0);
    EXPECT_TRUE(s.world.victory->BossVictory->activeSelf());
    EXPECT_FALSE(s.world.victory->NormalVictory->activeSelf());
    // The two runs bracket the delay: after 0.3 s the button must still be hidden, and after 0.4 s
    // in all it must be there.
    s.world.Run(0.3f);
    EXPECT_FALSE(s.world.victory->ContinueButtonBoss->activeSelf());
    s.world.Run(0.1f);
    EXPECT_TRUE(s.world.victory->ContinueButtonBoss->activeSelf());
    s.CountToTheEnd();
    EXPECT_FALSE(s.Lit(0));
    EXPECT_EQ(s.world.save->Money - before, 200);  // the no-hit bonus only
}

TEST(VictoryTripler, TheOfferNeedsMoreThanTwentyCoinsAndItsVideoAddsTwiceThem) {
    // 20 and 21 sit on both sides of the limit. With 21 coins the text offers 2 * 21 = 42, and the
    // balance goes from 21 to 63, three times the coins.
    for (int coins : {20, 21}) {
        SCOPED_TRACE(coins);
        Screens s;
        s.world.waves->StageCoinCounter = coins;
        s.world.save->Money = coins;  // collected coins are in the balance already
        s.world.ui->ShowTripler();
        ASSERT_EQ(s.tripler->gameObject().activeSelf(), coins > 20);
        if (coins <= 20) continue;
        EXPECT_EQ(s.tripler->CollectedCoinsText->text(), "42");
        // Puts the victory panel on screen before the video is started, as the tripler's reward
        // goes to the screen being shown. The one hit keeps the 200 no-hit bonus out of the
        // balance checked below.
        s.Win(0, 0, 1);
        s.tripler->ButtonAdTripler();
        EXPECT_FALSE(s.tripler->gameObject().activeSelf());
        ASSERT_TRUE(s.video->playing());
        s.world.Run(3.1f);
        EXPECT_FALSE(s.video->playing());
        EXPECT_EQ(s.world.save->Money, 3 * coins);
    }
}

TEST(ContinueOffer, ContinuesAreCountedFromTheResetCounter) {
    Screens s;
    s.world.save->ResetCounter = 1;  // one continue this run
    s.Die();
    ASSERT_TRUE(s.world.Shown(&s.world.revive->gameObject()));
    EXPECT_TRUE(s.world.revive->ContinueObj->activeSelf());
    EXPECT_FALSE(s.world.revive->Gameover->activeSelf());
    // The counter drops when the offer opens, not when the video is watched, so it reads 0 before
    // ShowAdButton is called.
    EXPECT_EQ(s.world.save->ResetCounter, 0);
    s.world.revive->ShowAdButton();
    s.world.Run(3.1f);  // watched to its end
    s.world.Run(0.5f);
    EXPECT_FALSE(s.world.Shown(&s.world.revive->gameObject()));
    EXPECT_FALSE(s.world.ui->Paused());

    // The second death finds the counter at 0, so the same pop-up comes up with its game-over part
    // in place of the offer.
    s.Die();
    ASSERT_TRUE(s.world.Shown(&s.world.revive->gameObject()));
    EXPECT_FALSE(s.world.revive->ContinueObj->activeSelf());
    EXPECT_TRUE(s.world.revive->Gameover->activeSelf());
}

// A revive needs a reward and a close since the latest "show", in either order. Starting a new
// video forgets what the previous one reported, which is why show, reward, show, close must not
// revive.
TEST(ContinueOffer, OnlyOneVideoBothRewardedAndClosedRevives) {
    struct Case {
        const char* name;
        std::vector<const char*> reports;  // "show" plays a new video; "reward", "close" report on it
        bool revived;
    };
    const Case cases[] = {
        {"reward then close", {"show", "reward", "close"}, true},
        {"close then reward", {"show", "close", "reward"}, true},
        {"closed early", {"show", "close"}, false},
        {"two closed videos", {"show", "close", "show", "close"}, false},
        {"a reward of the first video, the close of the second", {"show", "reward", "show", "close"}, false},
        {"a close repeated after the reward", {"show", "reward", "reward", "close", "close"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screens s;
        s.world.save->ResetCounter = 3;
        s.Die();
        ASSERT_TRUE(s.world.revive->ContinueObj->activeSelf());
        int revives = 0;
        for (const char* r : c.reports) {
            // Made a std::string so that == compares the text; on two const char pointers it would
            // compare addresses.
            const std::string report = r;
            if (report == "show") s.world.revive->VideoStarted();
            if (report == "reward") s.world.revive->AdReward();
            if (report == "close") s.world.revive->CloseContinueAd();
            // Counts the reports after which the game is running, not separate revives. In the
            // repeated case both closes are counted, so the check below asks only whether the
            // number is above zero.
            if (!s.world.ui->Paused()) ++revives;
        }
        EXPECT_EQ(revives > 0, c.revived);
        s.world.Run(0.5f);
        EXPECT_EQ(s.world.Shown(&s.world.revive->gameObject()), !c.revived);  // the offer stays
    }
}

TEST(ContinueOffer, ClosingTheStandInVideoEarlyKeepsTheOffer) {
    Screens s;
    s.world.save->ResetCounter = 2;
    s.Die();
    s.world.revive->ShowAdButton();
    ASSERT_TRUE(s.video->playing());
    s.world.Run(1.0f);
    // One second in, the video is still playing, so this close comes without a reward and must
    // leave the game paused with the offer open.
    s.video->ButtonClose();
    s.world.Run(0.5f);
    EXPECT_TRUE(s.world.ui->Paused());
    EXPECT_TRUE(s.world.revive->ContinueObj->activeSelf());
    s.world.revive->ShowAdButton();  // a second video, watched to the end, revives
    s.world.Run(3.1f);
    EXPECT_FALSE(s.world.ui->Paused());
}

TEST(ContinueOffer, TheTriplerWhileTheOfferIsOpenPaysAndNeverRevives) {
    Screens s;
    s.world.save->ResetCounter = 0;  // no continue left: game over and the tripler
    s.world.waves->StageCoinCounter = 30;
    s.world.save->Money = 30;
    s.Die();
    ASSERT_TRUE(s.world.revive->Gameover->activeSelf());
    ASSERT_TRUE(s.tripler->gameObject().activeSelf());
    s.tripler->ButtonAdTripler();
    EXPECT_TRUE(s.world.revive->Tripler);
    s.world.Run(3.1f);
    // The balance of 30 already includes the collected coins, and the reward adds 2 * 30 = 60.
    EXPECT_EQ(s.world.save->Money, 90);
    EXPECT_TRUE(s.world.ui->Paused());  // still dead
    EXPECT_TRUE(s.world.Shown(&s.world.revive->gameObject()));
}

TEST(ContinueOffer, TheTutorialLevelRevivesForFreeWithoutCountingAContinue) {
    Screens s(0);
    s.world.save->ResetCounter = 0;
    s.Die();
    ASSERT_TRUE(s.world.revive->TutorialContinue->activeSelf());
    EXPECT_FALSE(s.world.revive->VideoImage->activeSelf());
    EXPECT_EQ(s.world.save->ResetCounter, 0);
    // On the tutorial level this button revives straight away: no video starts, and the pause is
    // gone without a single step being run.
    s.world.revive->ShowAdButton();
    EXPECT_FALSE(s.video->playing());
    EXPECT_FALSE(s.world.ui->Paused());
}

}  // namespace
