/*
 * Tests the rules a level's JSON must keep, first on small made-up levels and then on the shipped
 * ones. The first test runs a table in which each row gives a level, its number and the exact
 * problems expected. The second walks the shipped list in order, puts each file through the same
 * rules and gathers colours, boss numbers and speeds on the way, then judges the campaign as a
 * whole after the loop.
 */
#include "levels/LevelRules.hpp"

#include "host/data/Content.hpp"
#include "host/platform/FileReader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Returns the problems found in one level given as text. The file name is fixed, so every expected
// message starts with "l.json". The number matters as much as the JSON, because it decides whether
// a boss is due: at 6 to 10, then at 12, 18, 24 and 30.
std::vector<std::string> Check(const char* json, int number) {
    host::Json::Value level;
    std::string error;
    EXPECT_TRUE(host::Json::Parse(json, level, error)) << error;
    std::vector<std::string> problems;
    game::LevelRules::Check(level, number, "l.json", problems);
    return problems;
}

// Each row expects one problem at most. The goal line applies to the last wave: x 26 passes there
// and x 28 fails, while x 29 passes in a wave that another one follows. Rows numbered 0 expect no
// complaint about the course time, though a two-wave course at number 2 gets one for its 23.1 s,
// which is below 42.
TEST(LevelRules, EachRuleNamesTheFileAndThePlace) {
    const struct {
        const char* what;
        const char* json;
        int number;
        std::vector<std::string> problems;
    } cases[] = {
        {"a good level",
         R"({"LevelSpeed": 1.5, "Waves": [{"Objects": [{"Position": [4, 0, 0]}]}, {"Objects": [{"Position": [26, 0, 0]}]}]})",
         1, {}},
        {"two waves alike", R"({"Waves": [{"Objects": [{"Position": [4, 0, 0]}]}, {"Objects": [{"Position": [4, 0, 0]}]}]})",
         0, {"l.json: /Waves/1: the same wave as the one before"}},
        {"an object past the goal", R"({"Waves": [{"Objects": [{"Position": [4, 0, 0]}, {"Position": [28, 0, 1]}]}]})", 0,
         {"l.json: /Waves/0/Objects/1/Position: x 28 lies beyond the goal line at 26"}},
        {"far objects before the last wave", R"({"Waves": [{"Objects": [{"Position": [29, 0, 0]}]}, {"Objects": []}]})", 0,
         {}},
        {"a short course", R"({"Waves": [{"Objects": []}, {"Objects": [{"Position": [4, 0, 0]}]}]})", 2,
         {"l.json: the course takes 23.1 s (from 42 to 90 s)"}},
        {"a long course: a wave that starts further ahead",
         R"({"LevelSpeed": 1, "Waves": [{"Objects": []}, {"StartPosition": [60, 0, 0], "Objects": []}, {"Objects": [{}]}]})",
         3, {"l.json: the course takes 141.0 s (from 42 to 90 s)"}},
        {"a sixth level without a boss", R"({"Name": "X", "LevelSpeed": 1, "Waves": [{"Objects": []}]})", 12,
         {"l.json: level 12 is not a boss level (bosses at levels 6 to 10, then every 6th)"}},
        {"one of the first boss levels without a boss", R"({"Name": "X", "LevelSpeed": 1, "Waves": [{"Objects": []}]})",
         8, {"l.json: level 8 is not a boss level (bosses at levels 6 to 10, then every 6th)"}},
        {"a boss between", R"({"Name": "1 X", "IsBoss": true, "Waves": [{"Objects": []}]})", 13,
         {"l.json: level 13 is a boss level between the boss levels"}},
        {"a boss named without its number", R"({"Name": "IRON", "IsBoss": true, "Waves": [{"Objects": []}]})", 18,
         {"l.json: /Name: the boss level's name \"IRON\" does not begin with a boss number from 1 to 5 and a space"}},
        {"a boss number without an achievement", R"({"Name": "6 X", "IsBoss": true, "Waves": [{"Objects": []}]})", 24,
         {"l.json: /Name: the boss level's name \"6 X\" does not begin with a boss number from 1 to 5 and a space"}},
        {"a boss number of two digits, read as its first",
         R"({"Name": "12 X", "IsBoss": true, "Waves": [{"Objects": []}]})", 12,
         {"l.json: /Name: the boss level's name \"12 X\" does not begin with a boss number from 1 to 5 and a space"}},
        {"one of the first boss levels", R"({"Name": "2 X", "IsBoss": true, "Waves": [{"Objects": []}]})", 7, {}},
        {"a boss wave far ahead, no course",
         R"({"Name": "4 X", "IsBoss": true, "Waves": [{"Objects": [{"Position": [40, 0, 0]}]}]})", 30, {}},
    };
    // Compares whole lists, so an extra problem fails a row just as a missing one does.
    for (const auto& c : cases) EXPECT_EQ(Check(c.json, c.number), c.problems) << c.what;
}

// The boss wave's boss: the template of its first object.
std::string BossTemplate(const host::Json::Value& level) {
    // Looks only at wave 0, which is enough for a level with a single boss wave, and gives an
    // empty string when that wave has no objects.
    const host::Json::Value& objects = level.at("Waves").at(0).at("Objects");
    return objects.empty() ? "" : host::Json::ToString(objects.at(0).at("template"));
}

// The number of colour themes in the game scene's table.
std::size_t ThemeCount(const host::Json::Value& object) {
    // An object that holds the table itself ends the search here, before its children are looked
    // at.
    if (const host::Json::Value* components = host::Json::Member(object, "components"))
        for (const host::Json::Value& c : *components)
            if (const host::Json::Value* values = host::Json::Member(c, "ColorValues")) return values->size();
    std::size_t found = 0;
    // Goes down through whichever of the two lists the object has and keeps the largest count
    // found below it. A result of 0 means there is no table in this branch.
    for (const char* list : {"objects", "children"})
        if (const host::Json::Value* children = host::Json::Member(object, list))
            for (const host::Json::Value& child : *children) found = std::max(found, ThemeCount(child));
    return found;
}

// A failed read or parse is recorded but does not stop the function, so the caller still gets a
// value, which may then lack the members it goes on to ask for.
host::Json::Value ReadJson(const std::filesystem::path& file) {
    std::string text, error;
    EXPECT_TRUE(host::FileReader::Read(file, text, error)) << error;
    host::Json::Value value;
    EXPECT_TRUE(host::Json::Parse(text, value, error)) << file << ": " << error;
    return value;
}

// Every shipped level keeps the rules. Beyond them, the campaign's shape: thirty levels after
// the tutorial, every colour theme on some level, each boss number fought with one boss kind
// (a stronger copy of the same boss later on), and the courses never slower than the one
// before.
TEST(LevelRules, TheShippedLevelsKeepTheRules) {
    const auto content = host::Content::DefaultDirectory();
    const host::Json::Value list = ReadJson(content / "levels" / "levels.json");
    std::vector<std::string> problems;
    std::set<int> themes;
    std::map<std::string, char> bossNumbers;
    // Starts at 0 so that the first ordinary level passes the comparison with any speed that is
    // not negative.
    float speed = 0;
    // Counts from 0 for the tutorial, which makes it the level number that the rules expect.
    int number = 0;
    for (const auto& entry : list.at("levels")) {
        const std::string file = entry.get<std::string>() + ".json";
        const host::Json::Value level = ReadJson(content / "levels" / file);
        game::LevelRules::Check(level, number, file, problems);
        if (const host::Json::Value* color = host::Json::Member(level, "Color")) themes.insert(color->get<int>());
        if (host::Json::Member(level, "IsBoss")) {
            const std::string name = host::Json::ToString(level.at("Name"));
            // emplace adds the pair only when the boss template is new, and otherwise returns the
            // entry already there. If a boss first appears in a level named "1 ...", a later level
            // with the same template must also begin with 1.
            auto [it, added] = bossNumbers.emplace(BossTemplate(level), name.front());
            EXPECT_EQ(it->second, name.front()) << file << ": the boss " << it->first << " has another number";
        } else if (number > 0) {
            // Bosses and the tutorial do not take part, so a level that follows a boss is compared
            // with the last ordinary level before it. Equal speeds pass.
            const float s = host::Json::ToFloat(level.at("LevelSpeed"));
            EXPECT_GE(s, speed) << file << " is slower than the level before";
            speed = s;
        }
        ++number;
    }
    EXPECT_EQ(number, 31) << "the tutorial and thirty levels";
    EXPECT_EQ(problems, std::vector<std::string>{});
    const std::size_t themeCount = ThemeCount(ReadJson(content / "scenes" / "game.json"));
    EXPECT_EQ(themeCount, 10u);
    // Themes are numbered from 0, so with ten entries in the table the levels together must use 0
    // to 9.
    for (int theme = 0; theme < static_cast<int>(themeCount); ++theme)
        EXPECT_TRUE(themes.count(theme)) << "theme " << theme << " is on no level";
    // The map is keyed by template, so this counts different bosses and not boss levels.
    EXPECT_EQ(bossNumbers.size(), 5u) << "the five boss kinds";
}

}  // namespace
