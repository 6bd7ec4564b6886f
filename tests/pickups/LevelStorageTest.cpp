/*
 * Drives the per-level records of a game through a scripted key-value store that logs its calls. A
 * test puts values into the store, builds the world so that the records load from them, then
 * either plays a pass or merges JSON and compares the figures. A pass writes its record back under
 * "LD_" keys, while merging JSON changes the records in memory alone. Values for the load must be
 * in the store before Build, since the records are already filled when it returns.
 */
#include "pickups/LevelStorage.hpp"

#include "levels/LevelWorld.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace {

using Details = game::LevelStorage::LevelDetails;

// The five figures of a record, for comparisons.
std::vector<int> Figures(const Details& d) {
    // The order matches the key letters r, p, d, c, h and the JSON names RC, PC, DC, CC, HC, so
    // expected vectors read against either.
    return {d.LevelScore, d.BrakedItems, d.EnemyKillCount, d.ComboScore, d.HitCounter};
}

class LevelStorageTest : public ::testing::Test {
protected:
    void Build(int levels) {
        world.Build(std::vector<int>(static_cast<std::size_t>(levels), 1));
        storage = world.waves->GetComponent<game::LevelStorage>();
    }
    // Writes of level-record keys ("LD_..."); the plane stores its own key at start.
    int RecordWrites() const {
        // Counts over the whole call log, so writes made during Build are included unless a test
        // clears the log first.
        int n = 0;
        for (const host::ScriptedCall& c : world.connected.store.calls)
            if (c.name == "Write" && c.argument.starts_with("LD_")) ++n;
        return n;
    }
    // Throws when the key is absent or holds another type, so a figure that was not written fails
    // the test instead of reading as 0.
    int Stored(const std::string& key) { return std::get<std::int32_t>(world.connected.store.values.at(key)); }
    // SaveLevel takes the level from the save and the figures from the waves, so they are set
    // first. Breakable score, kills and combo stay as the test left them.
    void Pass(int level, int score, int hits) {
        world.save->CurrentLevel = level;
        world.waves->StageScore = score;
        world.waves->StageHitCounter = hits;
        storage->SaveLevel();
    }

    test::LevelWorld world;
    // Belongs to the world and is null until Build has run.
    game::LevelStorage* storage = nullptr;
};

TEST_F(LevelStorageTest, AnEmptyStoreGivesDefaultRecordsAndAnIndexOutOfRangeGivesNone) {
    Build(3);
    ASSERT_EQ(storage->size(), 3u);
    // Fewer hits are better, so HitCounter starts at 99 where the other figures start at 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Figures(*world.waves->GetLevelDetails(i)), (std::vector<int>{0, 0, 0, 0, 99}));
    EXPECT_EQ(RecordWrites(), 0);

    for (int i : {3, -1}) {
        world.engine.log().Clear();
        EXPECT_EQ(world.waves->GetLevelDetails(i), nullptr);
        EXPECT_TRUE(world.engine.log().Contains("no level " + std::to_string(i)));
    }
    // A load replaces the list rather than adding to it: three records become none.
    storage->LoadStorage(0);
    EXPECT_EQ(storage->size(), 0u);
}

TEST_F(LevelStorageTest, RecordsLoadFromTheirFiveKeys) {
    auto& values = world.connected.store.values;
    values["LD_r1"] = std::int32_t{200};
    values["LD_p1"] = std::int32_t{30};
    values["LD_d1"] = std::int32_t{170};
    values["LD_c1"] = std::int32_t{20};
    values["LD_h1"] = std::int32_t{4};
    // Level 0 has this key alone, so its other figures must fall back to 0, 0, 0 and 99.
    values["LD_r0"] = std::int32_t{10};
    Build(2);
    EXPECT_EQ(Figures(*storage->GetDetails(1)), (std::vector<int>{200, 30, 170, 20, 4}));
    EXPECT_EQ(Figures(*storage->GetDetails(0)), (std::vector<int>{10, 0, 0, 0, 99}));
}

TEST_F(LevelStorageTest, APassKeepsTheBestOfEachFigureAndStoresAllFiveKeysInOrder) {
    world.connected.store.values["LD_r2"] = std::int32_t{200};
    world.connected.store.values["LD_h2"] = std::int32_t{5};
    Build(3);
    world.waves->StageBreakableScore = 40;
    world.waves->StageEnemyKills = 110;
    world.waves->StageComboScore = 30;
    // Drops the calls made while building, so the list below holds the writes of this pass only.
    world.connected.store.calls.clear();
    Pass(2, 150, 3);
    // Score keeps max(200, 150) = 200, while hits take min(5, 3) = 3. The rest had no stored value
    // and rise from 0.
    EXPECT_EQ(Figures(*storage->GetDetails(2)), (std::vector<int>{200, 40, 110, 30, 3}));
    EXPECT_EQ(Stored("LD_r2"), 200);
    EXPECT_EQ(Stored("LD_h2"), 3);
    std::vector<std::string> writes;
    for (const host::ScriptedCall& c : world.connected.store.calls)
        if (c.name == "Write" && c.argument.starts_with("LD_")) writes.push_back(c.argument);
    EXPECT_EQ(writes, (std::vector<std::string>{"LD_r2", "LD_p2", "LD_d2", "LD_c2", "LD_h2"}));
    EXPECT_FALSE(world.waves->MakeUnlockEffect);  // passed before
}

TEST_F(LevelStorageTest, OnlyAFirstPassWithAPositiveScoreAsksForTheUnlockEffect) {
    Build(2);
    struct Case {
        int score;
        bool unlock;
        int stored;
    };
    // A pass with score 0 leaves the level not passed, so the next one unlocks again.
    for (const Case& c : {Case{0, true, 0}, Case{80, true, 80}, Case{50, false, 80}}) {
        // Cleared before each pass so that a true flag afterwards was set by that pass.
        world.waves->MakeUnlockEffect = false;
        Pass(1, c.score, 2);
        EXPECT_EQ(world.waves->MakeUnlockEffect, c.unlock) << "score " << c.score;
        EXPECT_EQ(storage->GetDetails(1)->LevelScore, c.stored) << "score " << c.score;
    }
}

TEST_F(LevelStorageTest, ALevelBeyondTheListGetsARecordOfTheTryAsItIs) {
    Build(1);
    world.waves->StageComboScore = 7;
    // There is no record for level 2 to compare with, so 100 hits stay 100; a minimum against the
    // default would have given 99.
    Pass(2, 60, 100);
    ASSERT_NE(storage->GetDetails(2), nullptr);
    EXPECT_EQ(Figures(*storage->GetDetails(2)), (std::vector<int>{60, 0, 0, 7, 100}));
    EXPECT_EQ(Stored("LD_h2"), 100);
}

TEST_F(LevelStorageTest, JsonNestsEachRecordAsTextInLevelOrder) {
    Build(2);
    Details& d = *storage->GetDetails(0);
    d = Details{120, 30, 90, 20, 2};
    EXPECT_EQ(d.ToJson(), R"({"RC":120,"PC":30,"DC":90,"CC":20,"HC":2})");
    // Each record is a string inside the outer object, which is why its quotes come out escaped.
    EXPECT_EQ(host::Json::Dump(world.waves->ToJson()),
              R"({"0":"{\"RC\":120,\"PC\":30,\"DC\":90,\"CC\":20,\"HC\":2}","1":"{\"RC\":0,\"PC\":0,\"DC\":0,\"CC\":0,\"HC\":99}"})");
}

TEST_F(LevelStorageTest, MergingKeepsTheBetterFigureSkipsWhatIsNotARecordAndStoresNothing) {
    Build(3);
    struct Case {
        const char* record;
        std::vector<int> merged;
    };
    // A score of 50 loses to 80. A figure that is absent or is not a number leaves the old one,
    // and 11.9 is cut to 11, which still beats 10.
    for (const Case& c : {Case{R"({"RC":50})", {80, 10, 20, 5, 7}}, Case{R"({"RC":90,"HC":4})", {90, 10, 20, 5, 4}},
                          Case{R"({"PC":11.9,"DC":"x"})", {80, 11, 20, 5, 7}}}) {
        *storage->GetDetails(1) = Details{80, 10, 20, 5, 7};
        world.waves->FromJson(host::Json::Value{{"1", c.record}});
        EXPECT_EQ(Figures(*storage->GetDetails(1)), c.merged) << c.record;
    }
    // No "HC" leaves a HitCounter of 99.
    world.waves->FromJson(host::Json::Value{{"2", R"({"RC":5})"}});
    EXPECT_EQ(Figures(*storage->GetDetails(2)), (std::vector<int>{5, 0, 0, 0, 99}));

    const std::vector<int> before = Figures(*storage->GetDetails(0));
    // 3 and -1 lie outside the three levels, "zero", "0x" and " 0" are not plain numbers, and the
    // plain "0" holds an object instead of text. A lenient parse would read several of these keys
    // as 0 and raise that level's score to 1000.
    host::Json::Value junk = {{"3", R"({"RC":1000})"}, {"-1", R"({"RC":1000})"}, {"zero", R"({"RC":1000})"},
                              {"0x", R"({"RC":1000})"}, {"0", host::Json::Value{{"RC", 1000}}},
                              {" 0", R"({"RC":1000})"}};
    world.waves->FromJson(junk);
    // The key is valid in these two, so it is the record text that must be refused: first no JSON
    // at all, then an array instead of an object.
    world.waves->FromJson(host::Json::Value{{"0", "not json"}});
    world.waves->FromJson(host::Json::Value{{"0", "[1000]"}});
    EXPECT_EQ(Figures(*storage->GetDetails(0)), before);
    EXPECT_EQ(RecordWrites(), 0);
}

}  // namespace
