// The level map, the end panel's upgrade buttons and the hangar on the real game scene, for a
// returning player whose record the test writes into the store first.
#include "aircraft/ControlArea.hpp"
#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedAnalytics.hpp"
#include "host/platform/ScriptedSavedGames.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/ConnectedStore.hpp"
#include "persistence/GPSSaveGame.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "services/GameCenter.hpp"
#include "services/IOSReviewRequest.hpp"
#include "screens/End.hpp"
#include "screens/Hangar.hpp"
#include "screens/MapObject.hpp"
#include "screens/MapScreen.hpp"
#include "screens/PlaneHangarObject.hpp"
#include "screens/PlaneUnlocked.hpp"
#include "screens/ShopPopUp.hpp"
#include "screens/UpgradeButton.hpp"
#include "screens/UpgradeUi.hpp"
#include "support/UiWorld.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Builds a world with a filled store, loads the game scene on top of it and gives the tests short
// ways to reach its screens. The order matters: the store is filled first, the scene then reads
// it, and ToTheMap taps through to the map, where the cards and the end panel are ready. A test
// that changes a stored value after construction also has to bring the live object up to date, for
// example with LoadGuns or SetPlane. Checks read both the visible widgets and the singletons
// behind them, and each case builds its own player so that nothing carries over.
class ReturningPlayer {
public:
    // scores: the best score stored per level; money: the balance.
    ReturningPlayer(std::map<int, int> scores, int money, const std::string& extra = "") : connected(world.engine) {
        auto& values = connected.store.values;
        // The doubled braces print as single ones. The extra text is put straight after the money,
        // so it must bring its own leading comma: money 0 and ,"P3":1 give
        // {"CONS":1,"M":0,"P3":1}.
        values["Savedata_0"] = fmt::format(R"({{"CONS":1,"M":{}{}}})", money, extra);
        values["IteU"] = std::int32_t{2};  // past the free-shield tutorial
        // Each level has its own key, so {1, 900} is stored as "LD_r1" = 900. A level left out of
        // the map has no key at all, which is how a level without a score looks.
        for (auto [level, score] : scores) values[fmt::format("LD_r{}", level)] = std::int32_t{score};
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        world.Step();
    }
    // The start screen's tap, then the map.
    void ToTheMap() {
        world.Tap({540, 960});
        world.Run(1.0f);
    }

    // The search has to find inactive objects too, because Shown is also asked about panels that
    // are hidden at the time.
    host::GameObject& Object(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    std::string TextOf(const std::string& path) { return Object(path).GetComponent<host::Text>()->text(); }
    game::MapScreen& map() { return *Object("Canvas/MapScreen").GetComponent<game::MapScreen>(); }
    // Cards stand in level order, so the index is the level number and card 0 is the tutorial.
    game::MapObject& card(int i) { return *map().items()[static_cast<std::size_t>(i)]; }
    game::End& end() { return *game::UIController::Instance->end(); }
    game::Hangar& hangar() { return *Object("Canvas/HangarPanel").GetComponent<game::Hangar>(); }
    game::UpgradeButton& upgrade(const std::string& type) {
        return *Object("Canvas/EndPopUp/" + type).GetComponent<game::UpgradeButton>();
    }
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 400) give (200, 300).
    static glm::vec2 Centre(const host::GameObject& go) {
        auto corners = go.GetComponent<host::RectTransform>()->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    // A failed ASSERT_TRUE returns from this helper only: no tap is sent, and the calling test
    // goes on.
    void TapOn(const host::GameObject& go) {
        ASSERT_TRUE(go.activeInHierarchy()) << go.name();
        world.Tap(Centre(go));
    }
    // How far the card's centre is from the middle of the screen, in pixels.
    float OffMiddle(int i) {
        // Positive to the right of the middle, negative to the left. On a screen 1080 wide a card
        // centred at 900 gives 360.
        return Centre(card(i).gameObject()).x - static_cast<float>(world.engine.Get<host::Screen>().width) / 2;
    }

    test::UiWorld world;
    // Declared after world because it is built from world.engine. Members are destroyed in reverse
    // order, so it also goes before the engine does.
    test::ConnectedStore connected;
    host::Scene* scene = nullptr;
};

// ---- the level map ----------------------------------------------------------------------

TEST(LevelMap, ALevelOpensWhenItOrTheOneBeforeHasAScore) {
    struct Case {
        const char* name;
        std::map<int, int> scores;
        std::vector<bool> open;
    };
    // In the last case the score of level 0 opens cards 0 and 1, and the score of level 4 opens 4
    // and 5. Cards 2 and 3 stay locked, since none of the levels 1 to 3 has a score.
    const Case cases[] = {
        {"the tutorial only", {{0, 40}}, {true, true, false, false, false, false}},
        {"levels 0 to 2", {{0, 40}, {1, 900}, {2, 10}}, {true, true, true, true, false, false}},
        {"a score without the level before it", {{0, 40}, {4, 300}}, {true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReturningPlayer p(c.scores, 0);
        p.ToTheMap();
        // One card per level; the loop below relies on this when it uses a card's index as the
        // level.
        ASSERT_EQ(p.map().items().size(), game::WaveController::Instance->Levels.size());
        for (std::size_t i = 0; i < p.map().items().size(); ++i) {
            const bool open = i < c.open.size() && c.open[i];  // the cards after those listed are locked
            EXPECT_EQ(!p.card(static_cast<int>(i)).locked(), open) << "card " << i;
            EXPECT_EQ(p.card(static_cast<int>(i)).LockedObject->activeSelf(), !open) << "card " << i;
        }
        EXPECT_EQ(p.card(0).LevelNumber->text(), "TUTORIAL");
        EXPECT_EQ(p.card(1).LevelNumber->text(), "HARBOUR RUN");
    }
}

TEST(LevelMap, StarsNeedATotalAboveTheThresholdAndABossCardShowsOnlyItsMark) {
    ReturningPlayer p({{0, 40}, {1, 200}, {2, 500}}, 0);
    p.connected.store.values["LD_c1"] = std::int32_t{100};  // level 1's best combo bonus
    p.connected.store.values["LD_h1"] = std::int32_t{0};    // and it was flown without a hit
    game::WaveController& waves = *game::WaveController::Instance;
    // The scene was loaded before the two store lines above, so the live record is given the same
    // values by hand.
    waves.GetLevelDetails(1)->ComboScore = 100;
    waves.GetLevelDetails(1)->HitCounter = 0;
    // The total is the score plus the combo bonus, 200 + 100 = 300. It passes 250, only equals 300
    // and misses 1000, so one star is lit. The thresholds are set before the map opens, so that
    // the cards are filled from them.
    waves.Levels[1].Star1Score = 250;
    waves.Levels[1].Star2Score = 300;  // equal to the total 300: not earned
    waves.Levels[1].Star3Score = 1000;
    waves.Levels[2].IsBoss = true;
    p.ToTheMap();
    game::MapObject& one = p.card(1);
    // The card shows the total with the bonus, padded with zeros to five digits.
    EXPECT_EQ(one.Score->text(), "00300");
    EXPECT_EQ(one.Stars[0]->color, one.PassedColor);
    EXPECT_EQ(one.Stars[1]->color, one.NormalColor);
    EXPECT_EQ(one.Stars[2]->color, one.NormalColor);
    EXPECT_TRUE(one.NoHitBonusObj->activeSelf());
    EXPECT_FALSE(one.Boss->enabled());

    game::MapObject& boss = p.card(2);
    EXPECT_TRUE(boss.Boss->enabled());
    EXPECT_EQ(boss.Score->text(), "");
    for (host::Image* star : boss.Stars) EXPECT_FALSE(star->enabled());
    EXPECT_EQ(boss.ScoreText->text(), "BOSS BEATEN");
    EXPECT_EQ(p.card(3).ScoreText->text(), "");  // not a boss
}

TEST(LevelMap, ReleasedTheStripSnapsTheNearestCardIntoTheMiddle) {
    ReturningPlayer p({{0, 40}, {1, 900}, {2, 10}}, 0);
    p.ToTheMap();
    // Lets the strip come to rest, because the card distance measured below is used to size the
    // drag.
    p.world.Run(1.0f);
    EXPECT_NEAR(p.OffMiddle(0), 0, 1);  // "LastOpened" is absent: the tutorial's card
    EXPECT_TRUE(p.card(0).PlayButton->activeSelf());
    // A drag of 1.6 cards to the left.
    const float step = p.OffMiddle(1) - p.OffMiddle(0);
    // The drag runs at the height of card 1, so it stays on the strip. Moving 1.6 cards from card
    // 0 leaves card 2 at 0.4 of a card from the middle and card 1 at 0.6, so card 2 is the nearest
    // and wins.
    const glm::vec2 from(900, ReturningPlayer::Centre(p.card(1).gameObject()).y);
    p.world.DragTo(from, from - glm::vec2(1.6f * step, 0), 12);
    p.world.Up(from - glm::vec2(1.6f * step, 0));
    p.world.Run(1.0f);
    EXPECT_NEAR(p.OffMiddle(2), 0, 1);
    EXPECT_TRUE(p.card(2).PlayButton->activeSelf());
    EXPECT_FALSE(p.card(0).PlayButton->activeSelf());
    // The card that was passed on the way must not keep its selection mark.
    EXPECT_FALSE(p.card(1).SelectionImage->enabled());

    // The play button stores the level and opens it 0.3 s later.
    p.TapOn(*p.card(2).PlayButton);
    // The level is stored with the tap itself, before the delayed opening has had time to run.
    EXPECT_EQ(p.connected.store.values.at("LastOpened"), host::KeyValueStore::Value{std::int32_t{2}});
    p.world.Run(0.6f);
    EXPECT_EQ(game::SaveGame::Instance->CurrentLevel, 2);
}

TEST(LevelMap, AFirstWinScrollsOnOpensTheNextCardAndAsksForOneReviewAfterLevelThree) {
    struct Case {
        int won;
        bool askedBefore;  // "RevRequDone" stored by an earlier launch
        // Requests counted once the map has opened after the win.
        int reviews;
        int reviewsAfterTheNextWin;  // the first win of the card this one opens
    };
    // Winning level 3 does not ask yet, but the next win, level 4, does. Levels 4 and 6 ask at
    // once and then no more. Level 5 would ask too, but an earlier launch has already done so.
    for (const Case c : {Case{3, false, 0, 1}, Case{4, false, 1, 1}, Case{6, false, 1, 1}, Case{5, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "won " << c.won << (c.askedBefore ? ", asked before" : ""));
        std::map<int, int> scores;
        for (int i = 0; i <= c.won; ++i) scores[i] = 100;
        ReturningPlayer p(scores, 0);
        p.connected.store.values["LastOpened"] = std::int32_t{c.won};
        if (c.askedBefore) p.connected.store.values["RevRequDone"] = true;
        game::WaveController::Instance->MakeUnlockEffect = true;  // what the level's record sets on a first pass
        host::Log& log = p.world.engine.log();
        // Capturing starts before the map opens, because a request made on opening would otherwise
        // be missing from the lines counted below.
        log.Capture();
        p.ToTheMap();
        // Opening the map uses the flag up, so the unlock effect does not run again on the next
        // visit.
        EXPECT_FALSE(game::WaveController::Instance->MakeUnlockEffect);
        p.world.Run(3.0f);
        // The strip has moved on to the newly opened card: after winning level 3, card 4 is in the
        // middle and "LastOpened" holds 4.
        EXPECT_NEAR(p.OffMiddle(c.won + 1), 0, 1);
        EXPECT_TRUE(p.card(c.won + 1).PlayButton->activeSelf());
        EXPECT_EQ(p.connected.store.values.at("LastOpened"), host::KeyValueStore::Value{std::int32_t{c.won + 1}});
        host::Platform& platform = p.world.engine.Get<host::Platform>();
        auto& analytics = static_cast<host::ScriptedAnalytics&>(platform.analytics());
        auto asked = [&] {
            // The request goes through the game's review entry: its log line, the platform's
            // prompt and the analytics event, each once per request.
            const auto lines = std::count(log.Lines().begin(), log.Lines().end(),
                                          std::string(game::IOSReviewRequest::kNotPerformed));
            EXPECT_EQ(platform.app().reviewRequests(), lines);
            EXPECT_EQ(std::count_if(analytics.events.begin(), analytics.events.end(),
                                    [](const auto& e) { return e.name == "REVIEW_REQUEST"; }),
                      lines);
            return static_cast<int>(lines);
        };
        EXPECT_EQ(asked(), c.reviews);
        // The || binds tighter than the ?:, so this reads: one entry if a request was made now or
        // earlier, else none.
        EXPECT_EQ(p.connected.store.values.count("RevRequDone"), c.reviews > 0 || c.askedBefore ? 1u : 0u);

        // The next first win asks only when none was asked yet; never a second time.
        game::WaveController::Instance->MakeUnlockEffect = true;
        // Switching the map off and on runs its opening again with the flag set, which stands for
        // a further first win without flying a level. "LastOpened" is won + 1 by now.
        p.Object("Canvas/MapScreen").SetActive(false);
        p.Object("Canvas/MapScreen").SetActive(true);
        // The count covers the whole run of the case, not just the second opening, so 1 after 1
        // means that no further request was made.
        EXPECT_EQ(asked(), c.reviewsAfterTheNextWin);
    }
}

TEST(LevelMap, CompletingTheLastLevelShowsTheMarkerAndWidensTheStripByTwoSlots) {
    std::map<int, int> all;
    for (int i = 0; i < 31; ++i) all[i] = 1;  // every shipped level
    ReturningPlayer done(all, 0);
    ASSERT_EQ(game::WaveController::Instance->Levels.size(), all.size());
    done.ToTheMap();
    // The level count was checked against WaveController::Instance before this second player loads
    // its own scene. Both players stay alive so that their strips can be compared.
    ReturningPlayer notYet({{0, 1}}, 0);
    notYet.ToTheMap();
    auto width = [](ReturningPlayer& p) { return p.map().Scroller->Content->sizeDelta().x; };
    EXPECT_TRUE(done.Shown("Canvas/MapScreen/Strip/Grid/GameCompleted"));
    EXPECT_FALSE(notYet.Shown("Canvas/MapScreen/Strip/Grid/GameCompleted"));
    // Both strips hold the same cards, so taking one width from the other leaves just the extra
    // room for the marker.
    EXPECT_FLOAT_EQ(width(done) - width(notYet), 2 * game::MapScreen::kCardStep);
}

// ---- the end panel ----------------------------------------------------------------------

TEST(UpgradePrices, TheFormulaTakesTheUpgradeValue) {
    struct Case {
        game::UpgradeType type;
        int values[5];
        int prices[5];
    };
    // The rows overlap on purpose of the check: the values 50 and 60 cost 1530 and 2040 on both
    // tracks, so the price follows the value and not the type.
    const Case cases[] = {
        {game::UpgradeType::Firerate, {20, 30, 40, 50, 60}, {420, 710, 1080, 1530, 2040}},
        {game::UpgradeType::Magnet, {50, 60, 70, 80, 90}, {1530, 2040, 2630, 3280, 4010}},
    };
    ReturningPlayer p({{0, 1}}, 0);
    for (const Case& c : cases) {
        // A button outside the scene is enough here; only its Type is set before GetPrize is
        // called.
        game::UpgradeButton button;
        button.Type = c.type;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(button.GetPrize(c.values[i]), c.prices[i]) << c.values[i];
    }
}

TEST(UpgradeButtons, TheBalanceDecidesWhetherABuyButtonWorks) {
    // The first upgrade costs 420, so 415 is too little and exactly 420 is enough.
    for (int money : {415, 420}) {
        SCOPED_TRACE(money);
        ReturningPlayer p({{0, 1}}, money);
        p.ToTheMap();
        game::UpgradeButton& fire = p.upgrade("Firerate");
        EXPECT_EQ(fire.PriceText->text(), "420");
        EXPECT_EQ(fire.BuyButton->Interactable, money >= 420);
        EXPECT_EQ(fire.DisabledObject->activeSelf(), money < 420);
        EXPECT_EQ(fire.LevelText->text(), "LVL 1");
        // This is the value that the price is worked out from: 20 gives 420 in the price table
        // above.
        EXPECT_EQ(fire.ValueText->text(), "20.0%");
    }
}

TEST(UpgradeButtons, BuyingPaysRollsTheBalanceDownAndShowsThePrice) {
    ReturningPlayer p({{0, 1}}, 1000);
    p.ToTheMap();
    // The shown balance has to settle on 1000 first, so that the roll checked below starts from a
    // known number.
    p.world.Run(2.0f);
    ASSERT_EQ(p.end().CoinCount->text(), "1000");
    game::UpgradeButton& fire = p.upgrade("Firerate");
    p.TapOn(fire.BuyButton->gameObject());
    // The real balance drops at once, 1000 - 420 = 580, while the shown one follows over the next
    // frames.
    EXPECT_EQ(game::SaveGame::Instance->Money, 580);
    EXPECT_EQ(game::GunController::Instance->FireRateUpgrade, 2);
    EXPECT_EQ(p.end().MoneySpentEffect->text(), "-420");
    EXPECT_TRUE(p.end().MoneySpentEffect->gameObject().activeSelf());
    // The price has moved on to the next step: the value is now 30, which costs 710.
    EXPECT_EQ(fire.PriceText->text(), "710");
    EXPECT_TRUE(fire.Steps[0]->enabled());
    EXPECT_FALSE(fire.Steps[1]->enabled());
    // The counter rolls down from 1000, never below 580, and settles there.
    int last = 1000;
    // Becomes true once a number strictly between the two balances is shown. Without it a counter
    // that jumps straight from 1000 to 580 would pass the bounds in the loop as well.
    bool between = false;
    for (int i = 0; i < 240; ++i) {
        p.world.Step();
        const int shown = p.end().counter().shown;
        EXPECT_LE(shown, last);
        EXPECT_GE(shown, 580);
        between = between || (shown > 583 && shown < 1000);
        last = shown;
    }
    EXPECT_TRUE(between);
    EXPECT_EQ(p.end().CoinCount->text(), "580");
}

TEST(UpgradeButtons, LevelSixShowsMaxAndTheTapChecksTheBalanceAgain) {
    ReturningPlayer p({{0, 1}}, 100000);
    p.connected.store.values["MagU"] = std::int32_t{5};
    // The scene has already read the upgrades, so they are loaded again to pick up the 5 just
    // stored.
    game::GunController::Instance->LoadGuns();
    p.ToTheMap();
    game::UpgradeButton& magnet = p.upgrade("Magnet");
    // Called directly instead of through a tap, so the check inside Upgrade is tested apart from
    // the button's Interactable flag.
    magnet.Upgrade();
    EXPECT_EQ(game::GunController::Instance->MagnetUpgrade, 6);
    EXPECT_EQ(magnet.PriceText->text(), "MAX");
    EXPECT_FALSE(magnet.BuyButton->Interactable);
    EXPECT_TRUE(magnet.DisabledObject->activeSelf());
    const int money = game::SaveGame::Instance->Money;
    magnet.Upgrade();  // a tap that reaches a maxed track buys nothing
    EXPECT_EQ(game::GunController::Instance->MagnetUpgrade, 6);
    EXPECT_EQ(game::SaveGame::Instance->Money, money);

    // The button was set up with enough coins; the balance drops before the tap lands.
    game::UpgradeButton& fire = p.upgrade("Firerate");
    ASSERT_TRUE(fire.BuyButton->Interactable);
    // One coin below the price of 420, while the button still shows itself as usable.
    game::SaveGame::Instance->Money = 419;
    fire.Upgrade();
    EXPECT_EQ(game::SaveGame::Instance->Money, 419);
    EXPECT_EQ(game::GunController::Instance->FireRateUpgrade, 1);
    // The refused purchase also refreshes the button, which now matches the lower balance.
    EXPECT_FALSE(fire.BuyButton->Interactable);
}

// ---- the hangar -------------------------------------------------------------------------

TEST(Hangar, PlanesAreBoughtWithEnoughCoinsElseTheShopOpens) {
    // The plane costs 3000: one coin short leads to the shop, the exact price buys it.
    for (int money : {2999, 3000}) {
        SCOPED_TRACE(money);
        ReturningPlayer p({{0, 1}}, money);
        // Cloud saving on and signed in, so that a purchase uploads the record.
        game::GameDataController::Save<bool>(true, game::GPSSaveGame::kCloudOnKey);
        game::GameCenter::Instance->Authenticate();
        p.ToTheMap();
        p.end().ButtonHangar();
        p.world.Run(0.5f);
        // The record must be synced before the purchase, and the upload count is read after that,
        // so uploads made by signing in are not counted as the purchase's.
        ASSERT_TRUE(game::GPSSaveGame::Instance->synced());
        auto& cloud = dynamic_cast<host::ScriptedSavedGames&>(p.world.engine.Get<host::Platform>().savedGames());
        const int uploads = cloud.saveCalls;
        game::PlaneHangarObject& cargo = *p.hangar().items()[1];
        EXPECT_EQ(cargo.Name->text(), "CARGO");
        EXPECT_EQ(cargo.Prize->text(), "3000");
        ASSERT_TRUE(cargo.BuyButton->activeSelf());
        cargo.ButtonBuy();
        // With too few coins nothing is booked. The shop takes the hangar's place, and the flag
        // remembers to come back to the hangar afterwards.
        if (money < 3000) {
            EXPECT_EQ(game::SaveGame::Instance->Money, money);
            EXPECT_EQ(game::SaveGame::Instance->Plane1, 0);
            EXPECT_NE(p.world.engine.FindObjectOfType<game::ShopPopUp>(true), nullptr);
            EXPECT_TRUE(game::UIController::Instance->OpenHangarAfterShop());
            p.world.Run(0.5f);
            EXPECT_FALSE(p.Shown("Canvas/HangarPanel"));
            continue;
        }
        EXPECT_EQ(game::SaveGame::Instance->Money, 0);
        EXPECT_EQ(game::SaveGame::Instance->Plane1, 1);
        // Buying also selects the plane, so its entry ends with the selected mark and neither of
        // the two buttons.
        EXPECT_EQ(game::PlayerRoot::Instance->CurrentPlane, 1);
        p.world.Run(0.1f);
        EXPECT_EQ(cloud.saveCalls, uploads + 1);
        EXPECT_NE(p.connected.store.values.at("Savedata_0"), host::KeyValueStore::Value{std::string()});
        EXPECT_TRUE(cargo.SelectedObject->activeSelf());
        EXPECT_FALSE(cargo.BuyButton->activeSelf());
        EXPECT_FALSE(cargo.SelectButton->activeSelf());
        EXPECT_TRUE(cargo.UnlockAnim->gameObject().activeSelf());
        // The end panel's plane button shows the new plane.
        EXPECT_TRUE(p.Shown("Canvas/EndPopUp/Planes/PlaneIcons/Plane1"));
        EXPECT_FALSE(p.Shown("Canvas/EndPopUp/Planes/PlaneIcons/Plane0"));
    }
}

TEST(Hangar, EachEntryShowsBuySelectOrNeither) {
    ReturningPlayer p({{0, 1}}, 0, R"(,"P3":1)");  // plane 3 is owned
    p.ToTheMap();
    p.end().ButtonHangar();
    p.world.Run(0.5f);
    auto items = p.hangar().items();
    ASSERT_EQ(items.size(), 5u);
    struct Row {
        bool buy, select, selected;
    };
    // Plane 0 is the one in use, plane 3 is owned but not in use, and the other three are for
    // sale. The balance of 0 does not hide a buy button.
    const Row rows[] = {{false, false, true}, {true, false, false}, {true, false, false}, {false, true, false},
                        {true, false, false}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->BuyButton->activeSelf(), rows[i].buy);
        EXPECT_EQ(items[i]->PriceObject->activeSelf(), rows[i].buy);  // a price only for a plane on sale
        EXPECT_EQ(items[i]->SelectButton->activeSelf(), rows[i].select);
        EXPECT_EQ(items[i]->SelectedObject->activeSelf(), rows[i].selected);
        EXPECT_EQ(items[i]->ExtraFeature, game::Hangar::ExtraOf(static_cast<int>(i)));
    }
    // Selecting plane 3 must also update the entry of plane 0, which goes from selected back to
    // selectable.
    items[3]->ButtonActivate();
    EXPECT_EQ(game::PlayerRoot::Instance->CurrentPlane, 3);
    EXPECT_TRUE(items[0]->SelectButton->activeSelf());
    EXPECT_TRUE(items[3]->SelectedObject->activeSelf());
    EXPECT_FALSE(items[3]->SelectButton->activeSelf());
}

TEST(Hangar, OpeningScrollsToTheSelectedPlaneAfterAShortWait) {
    ReturningPlayer p({{0, 1}}, 0, R"(,"P4":1)");
    p.connected.store.values["SPlane"] = std::int32_t{4};
    // The scene was loaded before "SPlane" was stored, so the live plane is set as well.
    game::PlayerRoot::Instance->SetPlane(4);
    p.ToTheMap();
    p.end().ButtonHangar();
    host::RectTransform& content = *p.hangar().Scroller->Content;
    const float start = content.anchoredPosition().x;
    // Short enough to fall within the wait, so the content must not have moved yet.
    p.world.Run(0.04f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, start);  // waiting
    p.world.Run(0.5f);
    const glm::vec2 entry = ReturningPlayer::Centre(p.hangar().items()[4]->gameObject());
    // 540 is the middle of the 1080 wide screen.
    EXPECT_NEAR(entry.x, 540, 1);
}

TEST(Hangar, TheBalanceSwitchesToTheShortFormAtTenThousandAndTheEndPanelAt9900) {
    struct Case {
        int money;
        const char* end;
        const char* hangar;
    };
    // The short form rounds to one decimal, so 9999 becomes 9.999K and then "10K". The hangar
    // still writes 9999 in full because its short form starts later.
    for (const Case& c : {Case{9899, "9899", "9899"}, Case{9900, "9.9K", "9900"}, Case{9999, "10K", "9999"},
                          Case{10000, "10K", "10K"}}) {
        EXPECT_EQ(game::RollingCounter::Format(c.money, game::End::kShortFrom), c.end);
        EXPECT_EQ(game::RollingCounter::Format(c.money, game::Hangar::kShortFrom), c.hangar);
    }
    ReturningPlayer p({{0, 1}}, 9999);
    p.ToTheMap();
    p.end().ButtonHangar();
    // Gives the rolling counters of both panels time to settle on the balance before their texts
    // are compared.
    p.world.Run(3.0f);
    EXPECT_EQ(p.hangar().CoinCount->text(), "9999");
    EXPECT_EQ(p.end().CoinCount->text(), "10K");
}

TEST(PlaneTable, OnlyTheFivePlanesAreOfferedAndAMissingExtraIsNone) {
    struct Case {
        int plane;
        bool offered;
        game::PlaneExtra extra;
    };
    const Case cases[] = {{0, true, game::PlaneExtra::None},   {1, true, game::PlaneExtra::CoinBoost},
                          {2, true, game::PlaneExtra::ExtraMissiles}, {3, true, game::PlaneExtra::Magnet},
                          {4, true, game::PlaneExtra::Firerate}, {5, false, game::PlaneExtra::None},
                          {7, false, game::PlaneExtra::None},  {-1, false, game::PlaneExtra::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::Hangar::IsOffered(c.plane), c.offered) << c.plane;
        EXPECT_EQ(game::Hangar::ExtraOf(c.plane), c.extra) << c.plane;
    }
    // Of these stored numbers only 4 is an offered plane. The others, above the range or negative,
    // fall back to plane 0.
    for (int stored : {4, 5, 9, -2}) {
        ReturningPlayer p({{0, 1}}, 0);
        p.connected.store.values["SPlane"] = std::int32_t{stored};
        game::PlayerRoot::Instance->Awake();  // reads "SPlane" as on creation
        EXPECT_EQ(game::PlayerRoot::Instance->CurrentPlane, stored == 4 ? 4 : 0) << stored;
    }
}

}  // namespace

namespace {

TEST(InPlayHearts, OneHeartPerShieldUpToTheShieldTracksEnd) {
    for (int shields : {2, 4, 6}) {
        SCOPED_TRACE(shields);
        ReturningPlayer p({{0, 1}}, 0);
        // Stored after the scene was loaded, hence the LoadGuns call that follows.
        p.connected.store.values["IteU"] = std::int32_t{shields};
        game::GunController::Instance->LoadGuns();
        p.ToTheMap();
        game::UIController::Instance->OpenLevel(1);
        p.world.Run(1.0f);
        int shown = 0;
        // Each active heart adds 1 and each hidden one 0. The list itself keeps its six entries
        // whatever the number of shields.
        for (host::GameObject* heart : game::UIController::Instance->Hearts) shown += heart->activeInHierarchy();
        EXPECT_EQ(game::UIController::Instance->Hearts.size(), 6u);
        EXPECT_EQ(shown, shields);
    }
}

}  // namespace


namespace {

TEST(EndPanelGuns, ADragAcrossTheGunIconsSelectsTheGunUnderTheFinger) {
    ReturningPlayer p({{0, 1}}, 0);
    p.ToTheMap();
    auto& strip = *p.Object("Canvas/EndPopUp/Guns").GetComponent<game::UpgradeUi>();
    EXPECT_EQ(strip.selectedTab(), 0);
    const glm::vec2 first = ReturningPlayer::Centre(p.Object("Canvas/EndPopUp/Guns/Tabs/Gun1"));
    const glm::vec2 last = ReturningPlayer::Centre(p.Object("Canvas/EndPopUp/Guns/Tabs/Gun3"));
    // The finger goes down on Gun1 and crosses the icons up to Gun3 in 8 moves without lifting, so
    // the selection has to follow the drag and not just a press.
    p.world.DragTo(first, last, 8);
    p.world.Up(last);
    p.world.Step();
    EXPECT_EQ(strip.selectedTab(), 3);
    // The choice must also reach the control area, not only the highlighted tab.
    EXPECT_EQ(game::UIController::Instance->ControlArea->SelectedGun(), game::GunController::Instance->GetGunById(3));
    p.TapOn(p.Object("Canvas/EndPopUp/Guns/Tabs/Gun4"));
    EXPECT_EQ(strip.selectedTab(), 4);
}

}  // namespace


namespace {

TEST(Hangar, TheEntriesAreBuiltOncePerLaunch) {
    ReturningPlayer p({{0, 1}}, 0);
    p.ToTheMap();
    ASSERT_EQ(p.hangar().items().size(), 5u);
    // A second call must not add another five entries to the list.
    p.end().SetupEndAndHangars();  // the start screen tapped again
    EXPECT_EQ(p.hangar().items().size(), 5u);
    EXPECT_EQ(p.end().HangarObject, nullptr);
}

TEST(PlaneUnlockedDialog, ShowsTheWonPlaneAndFliesItOnUse) {
    ReturningPlayer p({{0, 1}}, 0);
    // Set before the dialog wakes, because it picks the plane to show at that point.
    game::SaveGame::Instance->PlaneCounter = 2;
    // Created dormant so that its fields can be filled in before it wakes in Awaken; an active
    // object would wake with them still empty.
    host::GameObject& dialog = p.world.scene.CreateDormant("PlaneUnlocked");
    auto& unlocked = dialog.AddComponent<game::PlaneUnlocked>();
    host::GameObject& planes = p.world.scene.CreateObject("Planes", &dialog.transform());
    // The child's position is the plane number, so the children have to be created in order from 0
    // to 4.
    for (int i = 0; i < 5; ++i) p.world.scene.CreateObject("Plane" + std::to_string(i), &planes.transform());
    unlocked.PlanesRoot = &planes.transform();
    unlocked.CloseButton = &dialog.AddComponent<host::Button>();
    unlocked.OpenWhenEnd = true;
    p.world.scene.Awaken(dialog);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(planes.transform().GetChild(i)->gameObject().activeSelf(), i == 2) << i;
    unlocked.ButtonUse();
    EXPECT_EQ(game::PlayerRoot::Instance->CurrentPlane, 2);
    EXPECT_FALSE(unlocked.OpenWhenEnd);
    // The button is blocked while the dialog is on its way out, so a second tap does nothing.
    EXPECT_FALSE(unlocked.CloseButton->Interactable);
    // The dialog closes with a delay: it is still there after 0.3 s and gone by 0.4 s.
    p.world.Run(0.3f);
    EXPECT_TRUE(dialog.activeSelf());
    p.world.Run(0.1f);
    EXPECT_FALSE(dialog.activeSelf());
}

}  // namespace
