// The hourly treasure box on a scripted clock, the treasure pop-up's views, the shop's
// balance, and a box's coins surviving a crash right after it is opened.
#include "host/platform/ScriptedRewardedAds.hpp"
#include "host/platform/TempFolder.hpp"
#include "host/ui/Button.hpp"
#include "run/RunWorld.hpp"
#include "screens/MenuTreasure.hpp"
#include "screens/MenuTreasurePopUpController.hpp"
#include "screens/ShopPopUp.hpp"
#include "screens/UseKeysEffect.hpp"
#include "run/Utils.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::MenuTreasure;
using game::MenuTreasurePopUpController;
using game::TreasureState;
// Checks the treasure box's hourly countdown, the pop-up that pays out or offers a video, the
// shop's balance and the short key-count effect. Time moves in two ways: Advance() shifts the
// scripted wall clock, in ticks, while Run() plays frames for a number of seconds, and a test
// picks one or both. TreasureWorld prepares the stored hour, the map screen and one box; the box
// and the pop-up then meet through the shared stores and the save. The crash test uses real files
// and a forked process instead.
constexpr std::int64_t kMinute = 60 * host::DateService::kTicksPerSecond;

struct TreasureWorld {
    test::RunWorld world;
    MenuTreasure* box = nullptr;

    // storedMinutesAgo < 0: no stored hour (a first launch).
    explicit TreasureWorld(int storedMinutesAgo = -1) {
        // The stored hour must be in the preferences before AddBox() wakes the box, which works
        // out its time left from it. With 10 minutes ago, 3000 of the 3600 seconds remain.
        host::Platform& platform = world.engine.Get<host::Platform>();
        if (storedMinutesAgo >= 0)
            platform.preferences().SetString(
                MenuTreasure::PrefixTimer,
                std::to_string(host::DateService::EncodeSaveDate(platform.scriptedClock().UtcNowTicks() -
                                                                 storedMinutesAgo * kMinute)));
        world.SetReturningPlayer();
        world.Build();
        world.TapScreen();
        world.Run(0.5f);  // the map, not the in-game layout
        AddBox();
    }
    // The box is created dormant so that its text and its mark are set before Awaken() starts the
    // component. The mark begins hidden, so a visible mark is the box's own doing. A second call
    // replaces the box pointer, and the caller must have destroyed the old box first.
    void AddBox() {
        host::GameObject& go = world.scene.CreateDormant("Box", &world.ui->MapScreen->transform());
        box = &go.AddComponent<MenuTreasure>();
        box->TimerText = &world.scene.CreateObject("Timer", &go.transform()).AddComponent<host::Text>();
        host::GameObject& mark = world.scene.CreateObject("Mark", &go.transform());
        mark.SetActive(false);
        box->TreasureNotification = &mark;
        world.scene.Awaken(go);
        world.Step();
    }
    host::ScriptedClock& clock() { return world.engine.Get<host::Platform>().scriptedClock(); }
    // Reads the flag from the store and not from the box; a key that was never written counts as
    // not ready.
    bool ready() { return world.engine.Get<host::Platform>().store().Load(MenuTreasure::TreasureAvailable, false); }
    // Null when no pop-up is open, which the tests use to see that one has closed; with several it
    // gives the last one listed.
    MenuTreasurePopUpController* popup() {
        MenuTreasurePopUpController* found = nullptr;
        for (auto* p : world.engine.FindObjectsOfType<MenuTreasurePopUpController>()) found = p;
        return found;
    }
};

TEST(TreasureHour, TheStoredHourDecidesTheTimeLeftAndWhetherTheBoxIsReady) {
    struct Case {
        const char* name;
        int minutesAgo;
        bool ready;
        float timer;
    };
    // The time left is 3600 minus 60 for each minute gone. The limit is inclusive: at exactly 60
    // minutes the box is ready, and its timer stands at a full hour again.
    const Case cases[] = {
        {"first launch", -1, false, 3600},
        {"ten minutes ago", 10, false, 3000},
        {"exactly an hour ago", 60, true, 3600},
        {"61 minutes ago", 61, true, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreasureWorld w(c.minutesAgo);
        EXPECT_EQ(w.ready(), c.ready);
        EXPECT_EQ(w.box->TreasureNotification->activeSelf(), c.ready);
        EXPECT_NEAR(w.box->timer(), c.timer, 0.1f);
        w.world.Run(1.5f);
        // After 1.5 seconds 3598.5 remain, shown as 59:58, or 2998.5, shown as 49:58. A ready box
        // shows no time. The 3500 merely tells the first launch from the ten-minute case.
        EXPECT_EQ(w.box->timerText(), c.ready ? "" : c.timer > 3500 ? "59:58" : "49:58");
        // A box that became ready restarts the hour now, and stores that at once.
        host::Platform& platform = w.world.engine.Get<host::Platform>();
        if (c.ready) {
            EXPECT_EQ(platform.preferences().GetString(MenuTreasure::PrefixTimer),
                      std::to_string(platform.dates().NowSaveDate()));
        }
    }
}

TEST(TreasureHour, TheHourRunsOnTheClockAcrossAPauseAndARestart) {
    TreasureWorld w;
    w.world.engine.SendApplicationPause(true);  // the hour's start is written out
    w.clock().Advance(40 * kMinute);
    w.world.engine.SendApplicationPause(false);
    // 60 minus 40 minutes leaves 20. No frames ran in between, so the whole drop comes from the
    // clock.
    EXPECT_NEAR(w.box->timer(), 20 * 60, 0.1f);
    EXPECT_FALSE(w.ready());

    // A restart: a new box on the same stores, 25 minutes later, finds the box ready.
    w.clock().Advance(25 * kMinute);
    // 65 minutes have now passed since the hour began. The old box is switched off, destroyed and
    // given a step to go, so that the new one alone works on the stores.
    w.box->gameObject().SetActive(false);
    host::Destroy(w.box->gameObject());
    w.world.Step();
    w.AddBox();
    EXPECT_TRUE(w.ready());
    EXPECT_TRUE(w.box->TreasureNotification->activeSelf());
    // It stays ready, its hour standing still, until a box is opened.
    w.clock().Advance(3 * 60 * kMinute);
    w.world.Run(2.0f);
    EXPECT_TRUE(w.ready());
    EXPECT_NEAR(w.box->timer(), 3600, 0.1f);
}

TEST(TreasureHour, ATimerRunningOutMakesTheBoxReady) {
    // Starts with 60 seconds left, so the 61 seconds of frames below carry the timer past zero
    // while the box is alive.
    TreasureWorld w(59);
    w.clock().Advance(kMinute);  // the wall clock reaches the hour as the timer runs out
    w.world.Run(61.0f);
    EXPECT_TRUE(w.ready());
    EXPECT_TRUE(w.box->TreasureNotification->activeSelf());
}

TEST(TreasurePopUp, OpeningAReadyBoxPaysFiveToNineHundredOnceThenOffersAVideo) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        TreasureWorld w(61);
        // Seeded just before the pop-up is opened, so the prize draw follows from this seed and
        // not from the building of the world.
        w.world.engine.random().Seed(seed);
        w.box->ButtonOpenPrizeBox();
        w.world.Run(0.3f);
        MenuTreasurePopUpController* popup = w.popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->state(), TreasureState::Opening);
        const int before = w.world.save->Money;
        popup->ButtonOpening();
        popup->ButtonOpening();  // a second tap on the opened box does nothing
        // Taken after both taps: even the smallest prize paid twice would make 1000 and break the
        // limit of 900.
        const int prize = w.world.save->Money - before;
        EXPECT_GE(prize, 500);
        EXPECT_LE(prize, 900);
        EXPECT_EQ(prize % 100, 0);
        EXPECT_FALSE(popup->OpeningButton->Interactable);
        // The hour restarts late in the opening, not at the tap. A restart at the tap would leave
        // about 3598.1 here, outside the tolerance of 0.5.
        w.world.Run(1.9f);
        EXPECT_FALSE(w.ready());  // the hour starts again
        EXPECT_NEAR(w.box->timer(), 3600, 0.5f);
        w.world.Run(0.9f);
        EXPECT_EQ(popup->state(), TreasureState::WatchAd);
        // The same button was locked during the opening and works again once the video offer is
        // up.
        EXPECT_TRUE(popup->OpeningButton->Interactable);
        EXPECT_EQ(popup->TimerText->text(), w.box->timerText());
    }
}

TEST(TreasurePopUp, ABoxThatIsNotReadyOpensTheVideoOfferAndItsRewardOpensABox) {
    TreasureWorld w(10);
    w.box->ButtonOpenPrizeBox();
    w.world.Run(0.3f);
    MenuTreasurePopUpController* popup = w.popup();
    ASSERT_EQ(popup->state(), TreasureState::WatchAd);
    EXPECT_TRUE(popup->WatchNewObject->activeSelf());
    EXPECT_FALSE(popup->OpeningObject->activeSelf());
    // Called directly in place of a watched video. The box had under 3000 seconds left, so the
    // 3600 below can only come from a restart.
    popup->AdReward();
    w.world.Run(0.6f);
    EXPECT_EQ(popup->state(), TreasureState::Opening);
    EXPECT_NEAR(w.box->timer(), 3600, 1.0f);  // a video's box restarts the hour too
    EXPECT_GE(popup->randomCounter(), 5);
    EXPECT_LE(popup->randomCounter(), 9);
}

TEST(TreasurePopUp, NoThanksClosesOrAsksTheReminderOnceAccepted) {
    for (bool reminded : {false, true}) {
        SCOPED_TRACE(reminded);
        TreasureWorld w(10);
        w.world.ui->ShowTreasurePopUp(TreasureState::NotificationQuestion);
        w.world.Run(0.3f);
        MenuTreasurePopUpController* question = w.popup();
        ASSERT_TRUE(question->NotificationObject->activeSelf());
        w.world.Run(0.2f);
        EXPECT_EQ(question->TimerNotificationText->text(), w.box->timerText());
        if (reminded) question->ButtonRemindMeOk();
        else question->ButtonRemindMeClose();
        w.world.Run(0.5f);
        EXPECT_EQ(w.popup(), nullptr);
        // Both answers close the question, but only accepting it leaves the key in the store.
        EXPECT_EQ(w.world.engine.Get<host::Platform>().store().Exists(MenuTreasurePopUpController::ReminderOpened),
                  reminded);
        w.world.ui->ShowTreasurePopUp(TreasureState::WatchAd);
        w.world.Run(0.3f);
        // Declining the video closes the pop-up in both passes, whether or not the reminder was
        // accepted.
        w.popup()->ButtonWatchAdNo();
        w.world.Run(0.5f);
        EXPECT_EQ(w.popup(), nullptr);
    }
}

TEST(TreasureDurability, ABoxsCoinsSurviveACrashRightAfterItIsOpened) {
    test::TempFolder folder;
    host::Platform::LocalOptions options;
    options.dataFolder = folder.path();
    int prize = 0;
    // After the fork the two processes no longer share memory, so the child reports its prize
    // through this pipe.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::TestWorld world;
        // Switched to the folder's stores before the save is created, so that the save works on
        // files the parent can open later.
        world.engine.Get<host::Platform>().UseLocalServices(options);
        game::SaveGame& save = world.Create("SaveGame").AddComponent<game::SaveGame>();
        save.Money = 100;
        host::GameObject& go = world.Create("Treasure");
        auto& popup = go.AddComponent<MenuTreasurePopUpController>();
        world.Step();
        popup.SetState(TreasureState::Opening);
        popup.ButtonOpening();
        const int won = popup.prize();
        // Written before the kill, because bytes already in a pipe stay readable after the writer
        // has died.
        [[maybe_unused]] auto written = write(pipeFds[1], &won, sizeof won);
        std::raise(SIGKILL);  // no destructors, no close of the database
        std::_Exit(1);
    }
    // The parent gives up its own write end; otherwise a child that died before writing would
    // leave the read below waiting forever.
    close(pipeFds[1]);
    ASSERT_EQ(read(pipeFds[0], &prize, sizeof prize), static_cast<ssize_t>(sizeof prize));
    close(pipeFds[0]);
    int status = 0;
    // Waits until the child is gone before the same folder is opened again. WIFSIGNALED then
    // confirms that it died by a signal and did not reach _Exit.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(prize, 500);

    test::TestWorld world;
    world.engine.Get<host::Platform>().UseLocalServices(options);
    game::SaveGame& save = world.Create("SaveGame").AddComponent<game::SaveGame>();
    // A prize of 700 must give 800: the starting 100 and the prize both have to be on disk by the
    // time of the kill.
    EXPECT_EQ(save.Money, 100 + prize);
}

TEST(ShopPopUp, TheBalanceRollsUpFromZeroAndSwitchesToTheShortFormAtAThousand) {
    EXPECT_EQ(game::ShopPopUp::FormatMoney(999), "999");
    EXPECT_EQ(game::ShopPopUp::FormatMoney(1000), game::Utils::ToKMB(1000));
    EXPECT_NE(game::ShopPopUp::FormatMoney(1000), "1000");

    test::RunWorld world;
    // The platform takes ownership; the reference is kept so that the test can withdraw the videos
    // later.
    auto& ads = world.engine.Get<host::Platform>().Install(std::make_unique<host::ScriptedRewardedAds>());
    world.SetReturningPlayer();
    world.Build();
    world.save->Money = 999;
    world.ui->ShowShop();
    world.Step();
    auto* shop = world.Find<game::ShopPopUp>();
    ASSERT_NE(shop, nullptr);
    // One step in, the count is still rolling; after three seconds it must stop exactly on the
    // balance.
    EXPECT_LT(shop->shownMoney(), 999);
    world.Run(3.0f);
    EXPECT_EQ(shop->shownMoney(), 999);
    EXPECT_EQ(shop->CoinCount->text(), "999");
    EXPECT_TRUE(shop->Treasure->activeSelf());  // a treasure video is ready

    // Without one the offer is hidden in the next shop.
    ads.available = false;
    shop->ButtonClose();
    world.Run(0.5f);
    world.ui->ShowShop();
    world.Step();
    // Looked up again, because shop belongs to the pop-up that was closed.
    EXPECT_FALSE(world.Find<game::ShopPopUp>()->Treasure->activeSelf());
}

TEST(ShopPopUp, ClosingAfterTheHangarSentThePlayerReopensTheHangar) {
    for (bool fromHangar : {true, false}) {
        SCOPED_TRACE(fromHangar ? "sent by the hangar" : "opened from the end panel");
        test::RunWorld world;
        world.SetReturningPlayer();
        world.Build();
        host::GameObject& planes = world.Create("Planes", &world.end->transform());
        // Hidden at the start, so that it can only be visible later because closing the shop
        // opened it.
        planes.SetActive(false);
        world.end->Planes = &planes;
        world.ui->SetOpenHangarAfterShop(fromHangar);
        world.ui->ShowShop();
        world.Run(0.3f);
        world.Find<game::ShopPopUp>()->ButtonClose();
        // Checked with no frame in between: ButtonClose() itself clears the flag and opens the
        // hangar, while the pop-up takes up to half a second to go.
        EXPECT_FALSE(world.ui->OpenHangarAfterShop());
        EXPECT_EQ(planes.activeSelf(), fromHangar);
        world.Run(0.5f);
        EXPECT_EQ(world.Find<game::ShopPopUp>(), nullptr);
    }
}

TEST(UseKeysEffect, ShowsPlusTheCountAndHidesAfterOneAndAHalfSeconds) {
    test::TestWorld world;
    host::GameObject& go = world.Create("Keys");
    auto& effect = go.AddComponent<game::UseKeysEffect>();
    effect.UseText = &world.Create("A", &go.transform()).AddComponent<host::Text>();
    effect.UseText2 = &world.Create("B", &go.transform()).AddComponent<host::Text>();
    go.SetActive(false);
    // Zero is shown without a plus sign. The same effect is used twice, so the second Show() must
    // also bring back the hidden object and start its time afresh.
    for (auto [count, text] : {std::pair{3, "+3"}, std::pair{0, "0"}}) {
        effect.Show(count);
        EXPECT_EQ(effect.UseText->text(), text);
        EXPECT_EQ(effect.UseText2->text(), text);
        // 1.4 seconds is just short of the limit of 1.5, and 0.2 more is just past it.
        world.Run(1.4f);
        EXPECT_TRUE(go.activeSelf());
        world.Run(0.2f);
        EXPECT_FALSE(go.activeSelf());
    }
}

}  // namespace
