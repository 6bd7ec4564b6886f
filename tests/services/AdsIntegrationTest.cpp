// Rewarded videos through the ad layer: consent, availability and caps, muting, the
// analytics events, and each reward reaching the screen that asked for it.
#include "host/platform/LocalRewardedAds.hpp"
#include "host/platform/ScriptedAnalytics.hpp"
#include "host/platform/ScriptedRewardedAds.hpp"
#include "host/ui/Popup.hpp"
#include "run/RunWorld.hpp"
#include "screens/MenuTreasurePopUpController.hpp"
#include "screens/ShopPopUp.hpp"
#include "host/platform/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using game::AdsIntegration;

struct AdsWorld {
    test::RunWorld world;
    host::ScriptedRewardedAds* ads = nullptr;

    explicit AdsWorld(bool consented = true) {
        // Goes in before Build(), so the ad layer starts on the scripted service and its Init call
        // is recorded. The platform takes ownership; the pointer kept here is only for reading
        // calls and sending reports.
        ads = &world.engine.Get<host::Platform>().Install(std::make_unique<host::ScriptedRewardedAds>());
        // A returning player has consent stored, so the service is told of it during start-up.
        // Passing false leaves a first-time player with nothing stored.
        if (consented) world.SetReturningPlayer();
        world.Build();
    }
    host::ScriptedAnalytics& analytics() {
        // The cast is unchecked, so it holds only while the test engine's platform is given
        // scripted analytics.
        return static_cast<host::ScriptedAnalytics&>(world.engine.Get<host::Platform>().analytics());
    }
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& e : analytics().events) names.push_back(e.name);
        return names;
    }
    // Mute is read from the music mixer: a level of -80 or lower counts as silent.
    bool muted() { return world.Mixer("MusicVolume") <= -80; }
    // Dies in level 1 with the given continues left, so the continue pop-up is shown.
    void DieInLevel1(int continues) {
        world.StartLevelFromMap(1);
        // Set after the level has started and before the death, because opening the pop-up is what
        // reads and uses up the counter.
        world.save->ResetCounter = continues;
        for (int i = 0; i < 600 && !world.ui->Paused(); ++i) {
            world.shooter->HitOnPlayer();
            world.Step();
        }
        world.Run(1.1f);
    }
};

TEST(AdsConsent, ConsentReachesTheServiceRightAfterItStartsAndBeforeAnyVideo) {
    // The whole call list is compared, so consent given late, given twice or sent after the video
    // would fail. The second world below is built while this one is still alive, and Instance then
    // refers to the newer one.
    AdsWorld returning;
    AdsIntegration::Instance->ShowAdForTreasure();
    EXPECT_EQ(returning.ads->calls,
              (std::vector<std::string>{"Init 5d3c81a2 REWARDED_VIDEO", "SetConsent true", "Show Treasure"}));

    AdsWorld fresh(false);  // no consent stored: the service hears of it when the player accepts
    EXPECT_EQ(fresh.ads->calls, (std::vector<std::string>{"Init 5d3c81a2 REWARDED_VIDEO"}));
    AdsIntegration::Instance->AcceptConsensus();
    EXPECT_EQ(fresh.ads->calls.back(), "SetConsent true");
}

TEST(AdsConsent, TheAppsPausesArePassedOn) {
    AdsWorld w;
    w.world.engine.SendApplicationPause(true);
    w.world.engine.SendApplicationPause(false);
    // Only the last two entries are taken, since start-up has already recorded its own calls.
    const std::vector<std::string> tail(w.ads->calls.end() - 2, w.ads->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Pause true", "Pause false"}));
}

TEST(AdsIntegrationShow, EachOfferMutesShowsItsPlacementAndSendsItsEvent) {
    struct Case {
        // A pointer to a member function lets one loop run all three offers, each called on the
        // current Instance with the ->* operator.
        void (AdsIntegration::*show)();
        const char* placement;
        const char* event;
    };
    const Case cases[] = {
        {&AdsIntegration::ShowAdForContinue, "DefaultRewardedVideo", "AD_CONTINUE"},
        {&AdsIntegration::ShowAdForTripler, "Tripler", "AD_TRIPLER"},
        {&AdsIntegration::ShowAdForTreasure, "Treasure", "AD_TREASURE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // Each offer gets its own world, so the event list must hold exactly one name and the
        // sound starts unmuted.
        AdsWorld w;
        (AdsIntegration::Instance->*c.show)();
        EXPECT_EQ(w.ads->calls.back(), std::string("Show ") + c.placement);
        EXPECT_EQ(w.eventNames(), std::vector<std::string>{c.event});
        EXPECT_TRUE(w.muted());
    }
}

TEST(AdsIntegrationShow, WithoutAVideoOrWithACappedPlacementNothingHappens) {
    for (bool capped : {false, true}) {
        SCOPED_TRACE(capped ? "capped" : "no video");
        AdsWorld w;
        if (capped)
            w.ads->capped = {"DefaultRewardedVideo", "Tripler", "Treasure"};
        else
            w.ads->available = false;
        // Counted after start-up, so the comparison below sees only what the three offers send. A
        // refused offer must also leave no event and no mute behind, as no close would come to
        // bring the sound back.
        const std::size_t calls = w.ads->calls.size();
        AdsIntegration::Instance->ShowAdForContinue();
        AdsIntegration::Instance->ShowAdForTripler();
        AdsIntegration::Instance->ShowAdForTreasure();
        EXPECT_EQ(w.ads->calls.size(), calls);
        EXPECT_TRUE(w.eventNames().empty());
        EXPECT_FALSE(w.muted());
    }
    AdsWorld w;
    // Caps are kept per placement: Tripler is refused while Treasure can still be shown.
    w.ads->capped = {"Tripler"};
    EXPECT_FALSE(AdsIntegration::Instance->IsRewardVideoAvailable("Tripler"));
    EXPECT_TRUE(AdsIntegration::Instance->IsRewardVideoAvailable("Treasure"));
}

TEST(AdsRewards, ATriplerRewardGoesToTheVictoryPanelElseTheContinueOfferElseNowhere) {
    enum Shown { Victory, Continue, Neither };
    for (Shown shown : {Victory, Continue, Neither}) {
        SCOPED_TRACE(shown);
        AdsWorld w;
        // With no continues left the pop-up shows game over. It still takes the tripler's reward,
        // and its Tripler flag marks that it did.
        if (shown == Continue) w.DieInLevel1(0);
        else w.world.StartLevelFromMap(1);
        if (shown == Victory) w.world.victory->gameObject().SetActive(true);
        w.world.waves->StageCoinCounter = 30;
        const int before = w.world.save->Money;
        AdsIntegration::Instance->ShowAdForTripler();
        ASSERT_TRUE(w.muted());
        w.ads->Reward("Tripler");
        w.world.Step();
        // Either screen pays twice the 30 coins, so the balance grows by 60. With neither on
        // screen the reward is dropped, but the sound must still come back.
        EXPECT_EQ(w.world.save->Money - before, shown == Neither ? 0 : 60);
        EXPECT_EQ(w.world.revive->Tripler, shown == Continue);
        EXPECT_FALSE(w.muted());
    }
}

TEST(AdsRewards, AContinueVideoRevivesOnlyWithItsRewardAndItsClose) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "watched" : "closed early");
        AdsWorld w;
        w.DieInLevel1(2);
        ASSERT_TRUE(w.world.revive->ContinueObj->activeSelf());
        w.world.revive->ShowAdButton();
        if (rewarded) w.ads->Reward("DefaultRewardedVideo");
        // The close is sent in both cases, so the reward before it is the only difference. It
        // alone decides whether the game resumes and the offer goes away.
        w.ads->Close();
        w.world.Step();
        EXPECT_FALSE(w.muted());
        w.world.Run(0.5f);
        EXPECT_EQ(w.world.ui->Paused(), !rewarded);
        EXPECT_EQ(w.world.Shown(&w.world.revive->gameObject()), !rewarded);
    }
}

TEST(AdsRewards, ATreasureRewardGoesToTheShopBeforeATreasurePopUpBehindIt) {
    AdsWorld w;
    w.world.StartLevelFromMap(1);
    // This pop-up is already waiting for a video of the same placement, so it would be a possible
    // taker of the reward if the shop were not in front.
    host::GameObject* behind = w.world.ui->ShowTreasurePopUp(game::TreasureState::WatchAd);
    w.world.ui->ShowShop();
    w.world.Run(0.3f);
    auto* shop = w.world.Find<game::ShopPopUp>();
    ASSERT_NE(shop, nullptr);
    AdsIntegration::Instance->ShowAdForTreasure();
    w.ads->Reward("Treasure");
    w.ads->Close();
    w.world.Step();
    EXPECT_TRUE(shop->GetComponent<host::Popup>()->isClosing());
    EXPECT_EQ(behind->GetComponent<game::MenuTreasurePopUpController>()->state(), game::TreasureState::WatchAd);
    // The pop-up behind is still in WatchAd, so the single one in Opening must be the new one that
    // came with the shop's reward.
    int opening = 0;
    for (auto* popup : w.world.engine.FindObjectsOfType<game::MenuTreasurePopUpController>())
        if (popup->state() == game::TreasureState::Opening) ++opening;
    EXPECT_EQ(opening, 1);
    EXPECT_FALSE(w.muted());

    // With the shop gone, the next reward opens the next box of the pop-up.
    w.world.Run(0.5f);
    ASSERT_EQ(w.world.Find<game::ShopPopUp>(), nullptr);
    // Puts the shop's pop-up back to waiting as well, so that more than one could take the next
    // reward. The check expects the one that was behind to open.
    for (auto* popup : w.world.engine.FindObjectsOfType<game::MenuTreasurePopUpController>())
        if (&popup->gameObject() != behind) popup->SetState(game::TreasureState::WatchAd);
    w.ads->Reward("Treasure");
    w.world.Run(0.6f);
    EXPECT_EQ(behind->GetComponent<game::MenuTreasurePopUpController>()->state(), game::TreasureState::Opening);
}

TEST(AdsRewards, AnUnknownPlacementOnlyRestoresSound) {
    AdsWorld w;
    w.DieInLevel1(2);
    const int money = w.world.save->Money;
    AdsIntegration::Instance->ShowAdForContinue();
    // No screen answers to this placement name, so money and the pause must stay as they are.
    // Unmuting cannot depend on knowing the placement, or the game would stay silent.
    w.ads->Reward("Bonus");
    w.world.Step();
    EXPECT_FALSE(w.muted());
    EXPECT_EQ(w.world.save->Money, money);
    EXPECT_TRUE(w.world.ui->Paused());
}

// The desktop provider with a presenter that plays nothing.
struct NoPlayer : host::VideoPresenter {
    bool PresentVideo(std::string_view placement) override {
        // Stored as an owned string, since the view may refer to text that does not outlive the
        // call.
        shown.emplace_back(placement);
        return true;
    }
    void CloseVideo() override { ++closed; }  // and reports nothing: the provider ends the video
    std::vector<std::string> shown;
    int closed = 0;
};

TEST(LocalRewardedAds, APlacementIsCappedAfterItsCountAndOthersStayFree) {
    host::Log log;
    host::LocalRewardedAds::Settings settings;
    settings.videoAvailable = true;
    settings.placementCaps["Treasure"] = 2;
    // A cap of 0 blocks the placement before its first video, while a placement missing from the
    // map, such as DefaultRewardedVideo, has no limit.
    settings.placementCaps["Tripler"] = 0;
    host::LocalRewardedAds ads(settings, log);
    NoPlayer player;
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // not started, no presenter
    ads.Init("5d3c81a2", "REWARDED_VIDEO");
    ads.AttachPresenter(&player);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads.IsRewardedVideoPlacementCapped("Tripler"));
    for (int i = 0; i < 3; ++i) {
        ads.ShowRewardedVideo("Treasure");
        // Videos 0 and 1 play and use up the cap of 2. The third request is refused, so nothing is
        // playing and the provider stays available; the VideoFinished call that follows it has no
        // video to end.
        EXPECT_EQ(ads.playing(), i < 2);
        EXPECT_EQ(ads.IsRewardedVideoAvailable(), i >= 2);  // one at a time
        ads.VideoFinished(true);
    }
    EXPECT_EQ(player.shown, (std::vector<std::string>{"Treasure", "Treasure"}));
    EXPECT_TRUE(ads.IsRewardedVideoPlacementCapped("Treasure"));
    EXPECT_FALSE(ads.IsRewardedVideoPlacementCapped("DefaultRewardedVideo"));
}

TEST(LocalRewardedAds, AWatchedVideoRewardsThenClosesAndAClosedOneOnlyCloses) {
    host::Log log;
    host::LocalRewardedAds ads({true, {}}, log);
    NoPlayer player;
    ads.Init("5d3c81a2", "REWARDED_VIDEO");
    ads.AttachPresenter(&player);
    std::vector<std::string> heard;
    ads.AddRewardedListener([&](std::string_view p) { heard.push_back("reward " + std::string(p)); });
    ads.AddClosedListener([&] { heard.push_back("close"); });
    ads.ShowRewardedVideo("Tripler");
    ads.VideoFinished(true);
    // Both listeners have run by the time VideoFinished returns, the reward first. No
    // DeliverPending call is needed on this path.
    EXPECT_EQ(heard, (std::vector<std::string>{"reward Tripler", "close"}));  // at once
    ads.ShowRewardedVideo("Treasure");
    ads.VideoFinished(false);
    ads.VideoFinished(true);  // a second report of the same video is ignored
    EXPECT_EQ(heard, (std::vector<std::string>{"reward Tripler", "close", "close"}));
}

TEST(LocalRewardedAds, APresenterThatGoesMidVideoEndsItUnrewardedAndOnlyTheAttachedOneDetaches) {
    host::Log log;
    host::LocalRewardedAds ads({true, {}}, log);
    NoPlayer oldPanel, newPanel;
    int rewards = 0, closes = 0;
    ads.AddRewardedListener([&](std::string_view) { ++rewards; });
    ads.AddClosedListener([&] { ++closes; });
    ads.Init("5d3c81a2", "REWARDED_VIDEO");
    ads.AttachPresenter(&oldPanel);
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    ads.AttachPresenter(&newPanel);  // a reloaded scene's panel
    ads.DetachPresenter(&oldPanel);  // the old panel going must not take the new one along
    // Reports still waiting are delivered before the counters are read. The interrupted video must
    // give exactly one close, although its panel was first replaced and then detached.
    ads.DeliverPending();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    // This panel is the attached one, so detaching it does take effect: without a presenter no
    // video is available.
    ads.DetachPresenter(&newPanel);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
}

TEST(LocalRewardedAds, TheSettingsFileIsCheckedFieldByField) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    // Each rejected text breaks one rule: wrong type, negative cap, list in place of an object,
    // unknown key, wrong root. The expected error names the field by its path, as in
    // PlacementCaps.Treasure, so a player can find the entry.
    const Case cases[] = {
        {R"({"VideoAvailable": true, "PlacementCaps": {"Treasure": 3}})", true, ""},
        {R"({"VideoAvailable": "yes"})", false, "VideoAvailable"},
        {R"({"PlacementCaps": {"Treasure": -1}})", false, "PlacementCaps.Treasure"},
        {R"({"PlacementCaps": [1]})", false, "PlacementCaps"},
        {R"({"Videos": true})", false, "Videos: unknown field"},
        {R"([true])", false, "the rewarded-video settings must be a JSON object"},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = folder / "ads.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // ReadSettings opens the file. Opening it again for the next case replaces the old
        // content.
        std::ofstream(file) << c.text;
        host::Log log;
        log.Capture();
        host::LocalRewardedAds::Settings settings;
        EXPECT_EQ(host::LocalRewardedAds::ReadSettings(file, settings, log), c.ok);
        if (c.ok) {
            EXPECT_TRUE(settings.videoAvailable);
            EXPECT_EQ(settings.placementCaps.at("Treasure"), 3);
        } else {
            // The message must start with the file's path. On failure the first captured log line
            // is printed to show what was reported instead.
            EXPECT_TRUE(log.Contains(file.string() + ": " + c.error)) << (log.Lines().empty() ? "" : log.Lines()[0]);
        }
    }
    host::LocalRewardedAds::Settings shipped;
    host::Log log;
    // Reads the game's own settings file from the source tree, so a mistake made while editing it
    // fails here.
    EXPECT_TRUE(host::LocalRewardedAds::ReadSettings(std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content" / "ads.json",
                                                     shipped, log));
    EXPECT_TRUE(shipped.videoAvailable);
}

TEST(LocalRewardedAds, TheBackKeyClosesAPlayingVideoUnrewardedAndIsTheGamesOtherwise) {
    host::Log log;
    host::LocalRewardedAds ads({true, {}}, log);
    NoPlayer player;
    ads.Init("5d3c81a2", "REWARDED_VIDEO");
    ads.AttachPresenter(&player);
    std::vector<std::string> heard;
    ads.AddRewardedListener([&](std::string_view p) { heard.push_back("reward " + std::string(p)); });
    ads.AddClosedListener([&] { heard.push_back("close"); });
    EXPECT_FALSE(ads.BackPressed());  // no video: the key is the game's
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    // True means the key was used up by the video. The provider asks the presenter to close and
    // then reports the close itself, because NoPlayer reports nothing.
    EXPECT_TRUE(ads.BackPressed());
    EXPECT_EQ(player.closed, 1);
    EXPECT_FALSE(ads.playing());
    EXPECT_EQ(heard, (std::vector<std::string>{"close"}));
    // With the video gone the key belongs to the game again, and the presenter must not be asked
    // to close a second time.
    EXPECT_FALSE(ads.BackPressed());
    EXPECT_EQ(player.closed, 1);
}

}  // namespace
