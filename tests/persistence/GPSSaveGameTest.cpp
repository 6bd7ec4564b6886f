/*
 * Drives GPSSaveGame against a scripted saved-games service and, for damaged files, a
 * folder-backed one. A typical test plants a payload under SavesData, sets local figures, turns
 * cloud saving on and signs in, then checks call counts, the dialog, the log and the merged
 * figures. Control runs from the list fetch to the snapshot load, then to an offer or a direct
 * merge, and uploads are held back until that is settled. The helpers at the top build payload
 * text in its stored form, so a case can also carry members that are absent or of the wrong type.
 */
#include "host/platform/Json.hpp"
#include "host/platform/TempFolder.hpp"
#include "host/ui/Text.hpp"
#include "persistence/CloudWorld.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using host::Json;
using test::CloudWorld;

// A cloud payload: a save date and whichever members are given.
std::string Payload(Json::Value time, Json::Value stats = nullptr, Json::Value scene = nullptr,
                    Json::Value upgrades = nullptr) {
    Json::Value p = Json::Value::object();
    p["Time"] = std::move(time);
    // A null argument leaves its member out altogether, so Payload(1) is just {"Time":1}. Time has
    // no such check and goes in as given, which lets a case pass a text where a date belongs.
    if (!stats.is_null()) p["GameStat"] = std::move(stats);
    if (!scene.is_null()) p["Scne"] = std::move(scene);
    if (!upgrades.is_null()) p["UpgrStat"] = std::move(upgrades);
    return Json::Dump(p);
}

// The arguments reach the merge as LevelScore, BrakedItems, EnemyKillCount, ComboScore and
// HitCounter, in that order: Record(90, 3, 4, 5, 4) gives score 90 and 4 hits. hc is a JSON value
// rather than an int so that a case can pass a fraction or a text, and null drops HC from the
// record.
Json::Value Record(int rc, int pc, int dc, int cc, Json::Value hc) {
    Json::Value r = {{"RC", rc}, {"PC", pc}, {"DC", dc}, {"CC", cc}};
    if (!hc.is_null()) r["HC"] = std::move(hc);
    return r;
}
// Each level's record is dumped to text and stored as a string under the level's index, so the
// scene member is JSON inside JSON. A record put in as a plain object would not have the form the
// merge is tested on.
Json::Value Levels(std::initializer_list<std::pair<std::string, Json::Value>> records) {
    Json::Value s = Json::Value::object();
    for (const auto& [i, r] : records) s[i] = Json::Dump(r);
    return s;
}

// Gives each of the three owners one value that differs from a fresh game, so that a member filled
// from the wrong owner or from defaults would not compare equal.
TEST(CloudPayload, HoldsTheSaveDateAndTheThreeOwnersInOrder) {
    CloudWorld w;
    w.save().Money = 77;
    w.levels().GetDetails(1)->LevelScore = 450;
    w.guns().CriticalUpgrade = 3;
    Json::Value payload;
    std::string error;
    ASSERT_TRUE(game::GPSSaveGame::ParsePayload(w.cloud().GetSaveData(), payload, error)) << error;
    std::vector<std::string> names;
    for (const auto& [name, value] : payload.items()) names.push_back(name);
    // The order is part of the check: an object type that sorts its keys would put GameStat before
    // Time and fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"Time", "GameStat", "Scne", "UpgrStat"}));
    // Holds only while the clock reads the same here as when GetSaveData built the payload.
    EXPECT_EQ(payload["Time"].get<std::int64_t>(), w.platform.dates().NowSaveDate());
    EXPECT_EQ(payload["GameStat"], w.save().ToJson());
    EXPECT_EQ(payload["Scne"], w.waves().ToJson());
    EXPECT_EQ(payload["UpgrStat"], w.guns().ToJson());
    EXPECT_EQ(payload["GameStat"]["M"], 77);
}

// The texts cover empty input, broken or unclosed JSON, valid JSON of another kind, and an object
// that lacks Time. The caller must get both the false result and a filled error, since the error
// text is what is left to report.
TEST(CloudPayload, ParsingRefusesAnythingButAnObjectWithASaveDate) {
    for (const char* text : {"", "not json", "[1,2]", "\"Time\"", "{\"GameStat\":{}}", "{\"Time\":1", "null"}) {
        Json::Value payload;
        std::string error;
        EXPECT_FALSE(game::GPSSaveGame::ParsePayload(text, payload, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The start-up check, which runs as soon as the player signs in with cloud saving on.
TEST(CloudStartUp, OffersTheSnapshotOnlyWhenItIsNewerThanTheLocalSave) {
    // Ten minutes before kNoon, which is the 11:50:00 AM that the dialog message has to show.
    const std::int64_t cloudTicks = CloudWorld::kNoon - 10 * CloudWorld::kMinute;
    struct Case {
        const char* name;
        std::int64_t local;  // SaveTime; -1 for none
        Json::Value time;    // the payload's "Time"
        bool offered;
    };
    // Encoded dates carry the top bit and are therefore negative as signed numbers. A plain
    // comparison would rank them below -1, so "no local save date" has to be handled as a case of
    // its own for the first row to be offered.
    const std::int64_t cloud = host::DateService::EncodeSaveDate(cloudTicks);
    const Case cases[] = {
        {"no local save date", -1, cloud, true},
        {"same date", cloud, cloud, false},
        {"local one minute newer", host::DateService::EncodeSaveDate(cloudTicks + CloudWorld::kMinute), cloud, false},
        {"cloud one minute newer", host::DateService::EncodeSaveDate(cloudTicks - CloudWorld::kMinute), cloud, true},
        // Read as 0, which is later than every local save date (they carry the top bit).
        {"cloud date not a whole number", host::DateService::EncodeSaveDate(cloudTicks), "soon", true},
    };
    // A new world for each case, because the start-up check runs once per launch and would not run
    // again for the second row.
    for (const Case& c : cases) {
        CloudWorld w;
        w.scripted().snapshots["SavesData"] = Payload(c.time, Json::Value{{"M", 500}});
        w.save().SaveTime = c.local;
        w.CloudOn(true);
        w.Settle();
        // Cloud saving is already on at this point, so a count of 0 shows that the sign-in is what
        // sets the check off.
        EXPECT_EQ(w.scripted().fetchCalls, 0) << c.name << ": checked before the sign-in";
        w.SignIn();
        w.Settle(20);
        // The repeated request must not fetch again, hence the count of 1 below for rows with and
        // without an offer.
        w.cloud().LoadSavedGames(false);  // asked again: once per launch
        w.Settle();
        EXPECT_EQ(w.scripted().fetchCalls, 1) << c.name;
        host::Dialog* dialog = w.dialog();
        EXPECT_EQ(dialog != nullptr, c.offered) << c.name;
        EXPECT_EQ(w.save().Money, 0) << c.name << ": nothing is taken before the player says so";
        // The row whose date is a text is read as 0 and has no meaningful date to print, so the
        // wording is compared just for whole-number dates.
        if (dialog && c.time.is_number_integer()) {
            EXPECT_EQ(dialog->Title->text(), "CLOUD SAVE");
            EXPECT_EQ(dialog->Message->text(), "Load save data from Tuesday, December 22, 2026 11:50:00 AM?");
            EXPECT_EQ(dialog->PositiveText->text(), "LOAD");
            EXPECT_EQ(dialog->NegativeText->text(), "CANCEL");
            EXPECT_FALSE(dialog->Neutral->gameObject().activeSelf());
        }
    }
}

// Runs once with the switch never set and once with it set to off; both have to count as off, for
// the check at sign-in as well as for an explicit SaveNow.
TEST(CloudStartUp, NothingIsAskedWhileCloudSavingIsOff) {
    for (bool stored : {false, true}) {
        CloudWorld w;
        w.scripted().snapshots["SavesData"] = Payload(1);
        if (stored) w.CloudOn(false);
        w.SignIn();
        w.cloud().SaveNow();
        w.Settle();
        // Neither count can be negative, so a sum of 0 proves that there was no fetch and no save.
        EXPECT_EQ(w.scripted().fetchCalls + w.scripted().saveCalls, 0) << stored;
    }
}

TEST(CloudStartUp, LoadTakesTheSnapshotAndTheMergeOutlivesARestart) {
    // Declared outside the block so that the folder outlives the first world and the second one
    // can open it as a restarted game would.
    test::TempFolder data;
    {
        CloudWorld w({data.path()});
        w.save().Money = 500;
        w.save().BossCounter = 1;
        w.levels().GetDetails(0)->LevelScore = 10;
        w.levels().GetDetails(0)->HitCounter = 7;
        w.guns().CriticalUpgrade = 2;
        // The record is stored before the merge with one boss. If the merge were kept in memory
        // only, the next world would read 1 again instead of 4.
        w.save().SaveStats();
        // -1 stands for no local save date, which makes the check offer the snapshot.
        w.save().SaveTime = -1;
        w.scripted().snapshots["SavesData"] =
            Payload(5, Json::Value{{"M", 200}, {"BC", 4}},
                    Levels({{"0", Record(90, 3, 4, 5, 4)}, {"2", Record(300, 1, 1, 1, 0)}}),
                    Json::Value{{"CriU", 4}, {"MagU", 3}, {"MagUF", 80}});
        w.CloudOn(true);
        w.SignIn();
        host::Dialog* dialog = w.dialog();
        ASSERT_NE(dialog, nullptr);
        w.Tap(*dialog->Positive);
        EXPECT_EQ(w.dialog(), nullptr);
        // Local money 500 beats the cloud's 200, while the cloud's 4 bosses beat the local 1, so
        // the result mixes both sides. Hits go the other way: 4 replaces 7 because fewer is
        // better.
        EXPECT_EQ(w.save().Money, 500);
        EXPECT_EQ(w.save().BossCounter, 4);
        EXPECT_EQ(w.levels().GetDetails(0)->LevelScore, 90);
        EXPECT_EQ(w.levels().GetDetails(0)->HitCounter, 4);
        EXPECT_EQ(w.levels().GetDetails(2)->LevelScore, 300);
        EXPECT_EQ(w.guns().CriticalUpgrade, 4);
        EXPECT_TRUE(w.Logged("ReadSaveData UPGRADE_STATS DONE"));
    }
    // The first world has been destroyed by now, so these figures can come only from what was
    // written to the folder.
    CloudWorld next({data.path()});
    EXPECT_EQ(next.save().Money, 500);
    EXPECT_EQ(next.save().BossCounter, 4);
    const game::LevelStorage::LevelDetails& zero = *next.levels().GetDetails(0);
    EXPECT_EQ(zero.LevelScore, 90);
    EXPECT_EQ(zero.BrakedItems, 3);
    EXPECT_EQ(zero.EnemyKillCount, 4);
    EXPECT_EQ(zero.ComboScore, 5);
    EXPECT_EQ(zero.HitCounter, 4);
    EXPECT_EQ(next.levels().GetDetails(2)->LevelScore, 300);
    EXPECT_EQ(next.levels().GetDetails(2)->HitCounter, 0);
    EXPECT_EQ(next.guns().CriticalUpgrade, 4);
    EXPECT_EQ(next.guns().MagnetUpgrade, 3);
    EXPECT_FLOAT_EQ(next.guns().MagnetF, 80);
}

// Declining has to be remembered as a stored false, not as a removed key, which is why both Load
// and Exists are checked. The later SaveNow must then leave the snapshot alone; an upload would
// replace its 900 with the local 0.
TEST(CloudStartUp, CancelSwitchesCloudSavingOffAndNothingIsUploadedAfter) {
    CloudWorld w;
    w.scripted().snapshots["SavesData"] = Payload(5, Json::Value{{"M", 900}});
    w.CloudOn(true);
    w.SignIn();
    host::Dialog* dialog = w.dialog();
    ASSERT_NE(dialog, nullptr);
    w.Tap(*dialog->Negative);
    EXPECT_FALSE(game::GameDataController::Load<bool>(game::GPSSaveGame::kCloudOnKey));
    EXPECT_TRUE(game::GameDataController::Exists(game::GPSSaveGame::kCloudOnKey));
    EXPECT_EQ(w.save().Money, 0);
    w.cloud().SaveNow();
    w.Settle();
    EXPECT_EQ(w.scripted().saveCalls, 0);
    EXPECT_NE(w.scripted().snapshots["SavesData"].find("900"), std::string::npos);
}

// The dialog lies over a start screen that reacts to taps itself. Money at 900 proves that the tap
// reached the LOAD button, and the start screen still being active after 60 more steps proves that
// it went no further.
TEST(CloudStartUp, TheTapThatAnswersTheOfferOverTheStartScreenDoesNotStartTheGame) {
    CloudWorld w({{}, {}, CloudWorld::kNoon, true});
    host::GameObject* start = w.scene->Find("Canvas/StartScreen", true);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->activeInHierarchy());
    w.scripted().snapshots["SavesData"] = Payload(5, Json::Value{{"M", 900}});
    w.CloudOn(true);
    w.SignIn();
    ASSERT_NE(w.dialog(), nullptr);
    w.Tap(*w.dialog()->Positive);
    w.Settle(60);
    EXPECT_EQ(w.save().Money, 900);
    EXPECT_TRUE(start->activeInHierarchy());
}

// An upload sent while the offer is open would overwrite the snapshot's 900 with the local 40
// before the player had chosen. SaveNow is therefore remembered, and the answer releases it
// without a second call.
TEST(CloudStartUp, AnUploadAskedForWhileTheOfferIsOpenWaitsForTheAnswer) {
    CloudWorld w;
    w.scripted().snapshots["SavesData"] = Payload(5, Json::Value{{"M", 900}});
    w.CloudOn(true);
    w.SignIn();
    ASSERT_NE(w.dialog(), nullptr);
    w.save().Money = 40;
    w.cloud().SaveNow();  // a level passed behind the dialog
    w.Settle();
    EXPECT_EQ(w.scripted().saveCalls, 0);
    w.Tap(*w.dialog()->Positive);
    EXPECT_EQ(w.scripted().saveCalls, 1);
    Json::Value uploaded;
    std::string error;
    ASSERT_TRUE(game::GPSSaveGame::ParsePayload(w.scripted().snapshots["SavesData"], uploaded, error));
    // The waiting upload is built after the merge, so it carries max(40, 900) = 900 and not the 40
    // that was current when it was requested.
    EXPECT_EQ(uploaded["GameStat"]["M"], 900);
}

// With nothing in the list there is nothing to load or offer, yet the check must still count as
// finished. If synced stayed false, the first upload of a new player would wait forever.
TEST(CloudStartUp, AnEmptyCloudLeavesSaveAvailableAndLetsUploadsGo) {
    CloudWorld w;
    w.CloudOn(true);
    w.SignIn();
    EXPECT_EQ(w.scripted().loadCalls, 0);
    EXPECT_FALSE(w.cloud().SaveAvailable);
    EXPECT_TRUE(w.cloud().synced());
    w.save().Money = 12;
    w.cloud().SaveNow();
    w.Settle();
    EXPECT_TRUE(w.cloud().SaveAvailable);
    EXPECT_NE(w.scripted().snapshots["SavesData"].find("\"M\":12"), std::string::npos);
    EXPECT_TRUE(w.Logged("GPSSaveGame :: SaveNow called"));
}

// Every figure of a merge is the better of the local and the cloud one.
TEST(CloudMerge, KeepsTheBetterOfEachFigure) {
    // Each row lists the expected figures after merging into the same local state. The hit count
    // is the delicate one, as lower is better: a missing HC read as 0, a -3, or 0.5 cut down to 0
    // would each beat the local 6. Such values are ignored on their own, so the score of 60 in the
    // same record still counts.
    struct Case {
        const char* name;
        std::string payload;
        int money, boss, score, hits, critical;
    };
    // Local: money 300, bosses 2, level 0 score 50 with 6 hits, critical level 3.
    const Case cases[] = {
        {"cloud higher everywhere", Payload(1, Json::Value{{"M", 900}, {"BC", 5}}, Levels({{"0", Record(80, 0, 0, 0, 2)}}),
                                            Json::Value{{"CriU", 5}}),
         900, 5, 80, 2, 5},
        {"cloud lower everywhere", Payload(1, Json::Value{{"M", 10}, {"BC", 0}}, Levels({{"0", Record(5, 0, 0, 0, 9)}}),
                                           Json::Value{{"CriU", 1}}),
         300, 2, 50, 6, 3},
        {"members missing", Payload(1), 300, 2, 50, 6, 3},
        {"members not objects", Payload(1, "M", Json::Value::array({1}), 7), 300, 2, 50, 6, 3},
        {"hit count missing", Payload(1, nullptr, Levels({{"0", Record(60, 0, 0, 0, nullptr)}})), 300, 2, 60, 6, 3},
        {"hit count negative", Payload(1, nullptr, Levels({{"0", Record(60, 0, 0, 0, -3)}})), 300, 2, 60, 6, 3},
        {"hit count a fraction", Payload(1, nullptr, Levels({{"0", Record(60, 0, 0, 0, 0.5)}})), 300, 2, 60, 6, 3},
        {"hit count a text", Payload(1, nullptr, Levels({{"0", Record(60, 0, 0, 0, "0")}})), 300, 2, 60, 6, 3},
        {"unknown and out-of-range levels", Payload(1, nullptr, Levels({{"99", Record(1, 1, 1, 1, 0)}, {"-1", Record(1, 1, 1, 1, 0)}})),
         300, 2, 50, 6, 3},
        {"numbers as texts", Payload(1, Json::Value{{"M", "99999"}}, nullptr, Json::Value{{"CriU", "9"}}), 300, 2, 50, 6, 3},
    };
    for (const Case& c : cases) {
        // A merge changes the world it runs in, so reusing one would let the 900 of the first row
        // leak into the next.
        CloudWorld w;
        w.save().Money = 300;
        w.save().BossCounter = 2;
        w.levels().GetDetails(0)->LevelScore = 50;
        w.levels().GetDetails(0)->HitCounter = 6;
        w.guns().CriticalUpgrade = 3;
        w.cloud().ReadSaveData(c.payload, true);
        EXPECT_EQ(w.save().Money, c.money) << c.name;
        EXPECT_EQ(w.save().BossCounter, c.boss) << c.name;
        EXPECT_EQ(w.levels().GetDetails(0)->LevelScore, c.score) << c.name;
        EXPECT_EQ(w.levels().GetDetails(0)->HitCounter, c.hits) << c.name;
        EXPECT_EQ(w.guns().CriticalUpgrade, c.critical) << c.name;
        // The merge runs to its end in the rows with unusable members too, instead of stopping at
        // the first one.
        EXPECT_TRUE(w.Logged("ReadSaveData completed")) << c.name;
    }
}

TEST(CloudMerge, RandomPairsNeverLowerAnyFigure) {
    CloudWorld w;
    // The fixed seed makes a failing round come up again on the next run with the same standard
    // library.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> figure(0, 5000), hits(0, 99), level(1, 9);
    for (int round = 0; round < 300; ++round) {
        game::SaveGame& s = w.save();
        s.Money = figure(random);
        s.BossCounter = figure(random);
        s.TotalKillCounter = figure(random);
        // A reference into the live level storage, cycling through levels 0 to 2, so the same name
        // reads the merged values after ReadSaveData. The copy in before is needed because the
        // merge overwrites d.
        game::LevelStorage::LevelDetails& d = *w.levels().GetDetails(round % 3);
        d = {figure(random), figure(random), figure(random), figure(random), hits(random)};
        w.guns().MagnetUpgrade = level(random);
        const game::LevelStorage::LevelDetails before = d;
        const int money = s.Money, bosses = s.BossCounter, kills = s.TotalKillCounter, cannon = w.guns().MagnetUpgrade;

        const int cm = figure(random), cb = figure(random), ck = figure(random), cannonCloud = level(random);
        const game::LevelStorage::LevelDetails cloud{figure(random), figure(random), figure(random), figure(random),
                                                     hits(random)};
        w.cloud().ReadSaveData(
            Payload(1, Json::Value{{"M", cm}, {"BC", cb}, {"TKC", ck}},
                    Levels({{std::to_string(round % 3),
                             Record(cloud.LevelScore, cloud.BrakedItems, cloud.EnemyKillCount, cloud.ComboScore,
                                    cloud.HitCounter)}}),
                    Json::Value{{"MagU", cannonCloud}}),
            true);
        ASSERT_EQ(s.Money, std::max(money, cm)) << round;
        ASSERT_EQ(s.BossCounter, std::max(bosses, cb)) << round;
        ASSERT_EQ(s.TotalKillCounter, std::max(kills, ck)) << round;
        ASSERT_EQ(d.LevelScore, std::max(before.LevelScore, cloud.LevelScore)) << round;
        ASSERT_EQ(d.BrakedItems, std::max(before.BrakedItems, cloud.BrakedItems)) << round;
        ASSERT_EQ(d.EnemyKillCount, std::max(before.EnemyKillCount, cloud.EnemyKillCount)) << round;
        ASSERT_EQ(d.ComboScore, std::max(before.ComboScore, cloud.ComboScore)) << round;
        // The one figure that takes the minimum: 12 local hits against 30 in the cloud must stay
        // 12.
        ASSERT_EQ(d.HitCounter, std::min(before.HitCounter, cloud.HitCounter)) << round;
        ASSERT_EQ(w.guns().MagnetUpgrade, std::max(cannon, cannonCloud)) << round;
    }
}

// Signing in while the switch is off runs no check, so the snapshot is first seen when SetICloud
// turns saving on. That path merges without asking, and only then uploads. Uploading first would
// replace the cloud's 900 with the local 100.
TEST(CloudSwitch, SwitchingOnWithASnapshotKeepsItsProgressBeforeAnyUpload) {
    CloudWorld w;
    w.scripted().snapshots["SavesData"] =
        Payload(5, Json::Value{{"M", 900}}, Levels({{"2", Record(300, 1, 1, 1, 0)}}), Json::Value{{"IteU", 4}});
    w.SignIn();
    w.save().Money = 100;
    w.CloudOn(true);
    w.cloud().SetICloud(true);
    w.Settle();
    EXPECT_EQ(w.save().Money, 900);
    EXPECT_EQ(w.levels().GetDetails(2)->LevelScore, 300);
    EXPECT_EQ(w.guns().ItemsUpgrade, 4);
    // A single save that already holds the merged figures, as the payload below shows; there is no
    // earlier upload of the local state.
    EXPECT_EQ(w.scripted().saveCalls, 1);
    Json::Value uploaded;
    std::string error;
    ASSERT_TRUE(game::GPSSaveGame::ParsePayload(w.scripted().snapshots["SavesData"], uploaded, error));
    EXPECT_EQ(uploaded["GameStat"]["M"], 900);
    EXPECT_EQ(uploaded["UpgrStat"]["IteU"], 4);
    EXPECT_TRUE(w.cloud().SaveAvailable);
    EXPECT_EQ(w.dialog(), nullptr);
    w.Settle(20);
    EXPECT_EQ(w.scripted().fetchCalls, 1) << "the start-up check is not run again";
}

// When the list cannot be read, the game does not know what the cloud holds. Both the switch and
// the explicit SaveNow must then hold back, or the unseen 900 would be lost.
TEST(CloudSwitch, SwitchingOnWhenTheListCannotBeFetchedUploadsNothing) {
    CloudWorld w;
    w.SignIn();
    w.scripted().snapshots["SavesData"] = Payload(5, Json::Value{{"M", 900}});
    w.scripted().failFetch = host::SavedGames::kUnreadable;
    w.CloudOn(true);
    w.cloud().SetICloud(true);
    w.cloud().SaveNow();
    w.Settle();
    EXPECT_EQ(w.scripted().saveCalls, 0);
    EXPECT_NE(w.scripted().snapshots["SavesData"].find("900"), std::string::npos);
}

// A failing operation leaves the player's progress (local and cloud) as it was and reports
// itself in the log.
TEST(CloudFailures, ScriptedServiceErrorsTakeTheErrorPath) {
    enum class Step { StartUp, Upload, Delete };
    struct Case {
        const char* name;
        // A pointer to the member that scripts one operation's failure, so that a single loop can
        // break fetch, load, save or delete in turn through the same assignment.
        int host::ScriptedSavedGames::*fail;
        Step step;
        const char* line;
        bool available;  // SaveAvailable afterwards, having been true
    };
    const Case cases[] = {
        {"fetch", &host::ScriptedSavedGames::failFetch, Step::StartUp,
         "GPSSaveGame :: Fetching saved games is failed! With: 3 and description: scripted failure", false},
        {"load", &host::ScriptedSavedGames::failLoad, Step::StartUp,
         "GPSSaveGame :: Loading game data is failed! Error with code: 3 and description: scripted failure", false},
        {"save", &host::ScriptedSavedGames::failSave, Step::Upload,
         "GPSSaveGame :: SavedGame is failed! With: 3 and description: scripted failure", true},
        {"delete", &host::ScriptedSavedGames::failDelete, Step::Delete,
         "GPSSaveGame :: DeleteSavedGame is failed! Error with code: 3 and description: scripted failure", true},
    };
    for (const Case& c : cases) {
        CloudWorld w;
        // Dated an hour before the local save, so the start-up check ends without an offer and the
        // upload and delete rows get as far as their own operation.
        const std::string snapshot = Payload(w.SaveDate(CloudWorld::kNoon - 60 * CloudWorld::kMinute), Json::Value{{"M", 900}});
        w.scripted().snapshots["SavesData"] = snapshot;
        w.scripted().*c.fail = host::SavedGames::kUnreadable;
        w.save().Money = 70;
        w.save().SaveTime = w.SaveDate(CloudWorld::kNoon);  // newer than the snapshot: no offer
        w.cloud().SaveAvailable = true;
        w.CloudOn(true);
        w.SignIn();
        if (c.step == Step::Upload) w.cloud().SaveNow();
        if (c.step == Step::Delete) w.cloud().DeleteSave();
        w.Settle();
        EXPECT_TRUE(w.Logged(c.line)) << c.name;
        // A failed fetch or load clears the flag, since no snapshot could be confirmed. A failed
        // upload or delete leaves it true, because the earlier snapshot is still there.
        EXPECT_EQ(w.cloud().SaveAvailable, c.available) << c.name;
        EXPECT_EQ(w.dialog(), nullptr) << c.name;
        EXPECT_EQ(w.save().Money, 70) << c.name;
        EXPECT_EQ(w.scripted().snapshots["SavesData"], snapshot) << c.name;
    }
}

// The first three rows fail in the service, while listing or decoding. The last two are
// well-formed snapshot files whose payload is unusable, so the fault shows up later, in the game's
// own parsing.
TEST(CloudFailures, FolderFaultsAtStartUpLeaveLocalAndCloudProgressAlone) {
    struct Case {
        const char* name;
        std::string file;  // the snapshot file's text; empty for none
        bool folderMissing;
        const char* line;
    };
    const std::string good = host::FolderSavedGames::Encode("SavesData", Payload(5, Json::Value{{"M", 900}}));
    const Case cases[] = {
        {"missing folder", "", true, "Fetching saved games is failed! With: 1"},
        {"half-written file", good.substr(0, good.size() / 2), false, "Loading game data is failed! Error with code: 4"},
        {"another game's file", "{\"Time\":5}", false, "Loading game data is failed! Error with code: 4"},
        {"bad JSON", host::FolderSavedGames::Encode("SavesData", "{\"Time\":5,"), false, "GPSSaveGame nullihan se"},
        {"another game's payload", host::FolderSavedGames::Encode("SavesData", "{\"level\":3,\"coins\":9}"), false,
         "ReadSaveData completed"},
    };
    for (const Case& c : cases) {
        test::TempFolder shared;
        // The subfolder "gone" is never created, which gives a path inside the temporary folder
        // that does not exist.
        const std::filesystem::path cloud = c.folderMissing ? shared / "gone" : shared.path();
        if (!c.file.empty()) test::TempFolder::WriteFile(cloud / "SavesData.snapshot", c.file);
        CloudWorld w({{}, cloud});
        w.save().Money = 70;
        // Without a local date a readable snapshot would be offered, so the absence of a dialog
        // below is due to the fault and not to a newer local save.
        w.save().SaveTime = -1;
        w.levels().GetDetails(0)->LevelScore = 33;
        w.CloudOn(true);
        w.SignIn();
        w.Settle(20);
        EXPECT_TRUE(w.Logged(c.line)) << c.name;
        EXPECT_EQ(w.dialog(), nullptr) << c.name;
        EXPECT_FALSE(w.Logged("ReadSaveData GAME_STATS")) << c.name;
        EXPECT_EQ(w.save().Money, 70) << c.name;
        EXPECT_EQ(w.levels().GetDetails(0)->LevelScore, 33) << c.name;
        if (!c.file.empty()) {
            std::string now;
            // Read in binary and compared whole, so that even a rewrite with equal meaning would
            // be noticed. The missing-folder row has no file to compare.
            std::ifstream in(cloud / "SavesData.snapshot", std::ios::binary);
            now.assign(std::istreambuf_iterator<char>(in), {});
            EXPECT_EQ(now, c.file) << c.name << ": nothing was written over the snapshot";
        }
    }
}

// DeleteSave lists the snapshots first and deletes from that list, so with an empty list it ends
// before any delete call. Neither SignIn nor CloudOn is called here, so deleting does not depend
// on them.
TEST(CloudDelete, RemovesTheFirstSnapshotAndClearsSaveAvailable) {
    CloudWorld w;
    w.cloud().DeleteSave();
    w.Settle();
    EXPECT_TRUE(w.Logged("GPSSaveGame :: Got 0 saved games"));
    EXPECT_EQ(w.scripted().deleteCalls, 0);

    w.scripted().snapshots["SavesData"] = Payload(5);
    w.cloud().SaveAvailable = true;
    w.cloud().DeleteSave();
    w.Settle();
    EXPECT_TRUE(w.scripted().snapshots.empty());
    EXPECT_FALSE(w.cloud().SaveAvailable);
    EXPECT_TRUE(w.Logged("GPSSaveGame :: DeleteSavedGame is succeeded!"));
}

}  // namespace
