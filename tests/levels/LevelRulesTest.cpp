#include "levels/LevelRules.hpp"

#include "host/data/Content.hpp"
#include "host/platform/FileReader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Check(const char* json, int number) {
    host::Json::Value level;
    std::string error;
    EXPECT_TRUE(host::Json::Parse(json, level, error)) << error;
    std::vector<std::string> problems;
    game::LevelRules::Check(level, number, "l.json", problems);
    return problems;
}

TEST(LevelRules, EachRuleNamesTheFileAndThePlace) {
    const struct {
        const char* what;
        const char* json;
        int number;
        std::vector<std::string> problems;
    } cases[] = {
        {"a good level", R"({"Waves": [{"Objects": [{"Position": [4, 0, 0]}]}, {"Objects": [{"Position": [26, 0, 0]}]}]})",
         1, {}},
        {"two waves alike", R"({"Waves": [{"Objects": [{"Position": [4, 0, 0]}]}, {"Objects": [{"Position": [4, 0, 0]}]}]})",
         2, {"l.json: /Waves/1: the same wave as the one before"}},
        {"an object past the goal", R"({"Waves": [{"Objects": [{"Position": [4, 0, 0]}, {"Position": [28, 0, 1]}]}]})", 3,
         {"l.json: /Waves/0/Objects/1/Position: x 28 lies beyond the goal line at 26"}},
        {"far objects before the last wave", R"({"Waves": [{"Objects": [{"Position": [29, 0, 0]}]}, {"Objects": []}]})", 4,
         {}},
        {"a sixth level without a boss", R"({"Name": "X", "Waves": [{"Objects": []}]})", 12,
         {"l.json: level 12 is not a boss level (a boss every 6th level)"}},
        {"a boss between", R"({"Name": "1 X", "IsBoss": true, "Waves": [{"Objects": []}]})", 7,
         {"l.json: level 7 is a boss level between the sixth ones"}},
        {"a boss named without its number", R"({"Name": "IRON", "IsBoss": true, "Waves": [{"Objects": []}]})", 18,
         {"l.json: /Name: the boss level's name \"IRON\" does not begin with its boss number 3"}},
        {"a boss wave far ahead", R"({"Name": "2 X", "IsBoss": true, "Waves": [{"Objects": [{"Position": [40, 0, 0]}]}]})",
         12, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Check(c.json, c.number), c.problems) << c.what;
}

// The shipped levels keep the rules, but for what they broke before the rules were set: the
// boss levels 7 to 10 keep their record numbers, and three levels' last waves hold objects the
// plane never reaches. A level that stops breaking a rule must leave this list.
TEST(LevelRules, TheShippedLevelsBreakOnlyTheKnownRules) {
    const auto folder = host::Content::DefaultDirectory() / "levels";
    std::string text, error;
    ASSERT_TRUE(host::FileReader::Read(folder / "levels.json", text, error)) << error;
    host::Json::Value list;
    ASSERT_TRUE(host::Json::Parse(text, list, error)) << error;
    std::vector<std::string> problems;
    int number = 0;
    for (const auto& entry : list.at("levels")) {
        const std::string file = entry.get<std::string>() + ".json";
        ASSERT_TRUE(host::FileReader::Read(folder / file, text, error)) << error;
        host::Json::Value level;
        ASSERT_TRUE(host::Json::Parse(text, level, error)) << error;
        game::LevelRules::Check(level, number++, file, problems);
    }
    EXPECT_GE(number, 11);
    const std::vector<std::string> known = {
        "02_dunes.json: /Waves/5/Objects/",
        "03_factory.json: /Waves/5/Objects/",
        "05_orbit.json: /Waves/7/Objects/",
        "07_twin_shield.json: level 7 is a boss level between the sixth ones",
        "08_roller.json: level 8 is a boss level between the sixth ones",
        "09_hydra.json: level 9 is a boss level between the sixth ones",
        "10_dasher.json: level 10 is a boss level between the sixth ones",
    };
    for (const std::string& p : problems) {
        const bool isKnown =
            std::any_of(known.begin(), known.end(), [&](const std::string& k) { return p.rfind(k, 0) == 0; });
        EXPECT_TRUE(isKnown) << p;
    }
    for (const std::string& k : known) {
        const bool stillBroken =
            std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.rfind(k, 0) == 0; });
        EXPECT_TRUE(stillBroken) << k << " keeps the rule now: take it off the list";
    }
}

}  // namespace
