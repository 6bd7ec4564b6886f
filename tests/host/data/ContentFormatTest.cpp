/*
 * Checks the one canonical text layout for content files at three levels: formatting a parsed
 * value, checking a text without changing it, and rewriting a whole folder in place. The layout
 * has to be stable, so formatting its own output must give the same text again. Check and
 * FormatDirectory append what they find to vectors owned by the caller, so the tests clear these
 * between steps.
 */
#include "host/data/ContentFormat.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using host::ContentFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A JSON text and the exact text expected for it, including the line break at the end.
struct LayoutCase {
    const char* input;
    const char* canonical;
};

// Lists of two to four numbers stay on one line here, five go one to a line, and a list holding a
// string is broken up even with two entries. Empty lists and objects stay as [] and {}.
const LayoutCase kLayoutCases[] = {
    // Short numeric arrays stay on one line; everything else puts one member a line.
    {R"({"Position": [0, 1.5, -2], "Color": [1, 0.5, 0, 1]})",
     "{\n  \"Position\": [0, 1.5, -2],\n  \"Color\": [1, 0.5, 0, 1]\n}\n"},
    {R"([1, 2, 3, 4, 5])", "[\n  1,\n  2,\n  3,\n  4,\n  5\n]\n"},
    {R"(["a", "b"])", "[\n  \"a\",\n  \"b\"\n]\n"},
    {R"([1, "b"])", "[\n  1,\n  \"b\"\n]\n"},
    // Member order as written, not sorted; nesting indents by two.
    {R"({"z": 1, "a": {"y": true, "b": null}})",
     "{\n  \"z\": 1,\n  \"a\": {\n    \"y\": true,\n    \"b\": null\n  }\n}\n"},
    {R"({"list": [[1, 2], {"k": []}], "o": {}})",
     "{\n  \"list\": [\n    [1, 2],\n    {\n      \"k\": []\n    }\n  ],\n  \"o\": {}\n}\n"},
    // Numbers keep whether they were written with a fraction; text keeps its escapes.
    {R"({"a": 3.0, "b": 3, "c": "tab\there \"q\" é"})",
     "{\n  \"a\": 3.0,\n  \"b\": 3,\n  \"c\": \"tab\\there \\\"q\\\" é\"\n}\n"},
};

// Comparing text catches changes in layout and member order, and parsing both sides shows that no
// value was lost on the way.
TEST(ContentFormat, WritesTheCanonicalLayout) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.input);
        std::string once = ContentFormat::Format(ContentFormat::Json::parse(c.input));
        EXPECT_EQ(once, c.canonical);
        // Formatting the result again changes nothing, and the value is the same.
        EXPECT_EQ(ContentFormat::Format(ContentFormat::Json::parse(once)), once);
        EXPECT_EQ(ContentFormat::Json::parse(once), ContentFormat::Json::parse(c.input));
    }
}

TEST(ContentFormat, CheckReportsLayoutAndLongLines) {
    std::vector<std::string> errors;
    ContentFormat::Check("{\n  \"a\": 1\n}\n", "content/x.json", errors);
    EXPECT_THAT(errors, IsEmpty());

    // The value is the same as above, but the braces share a line with the member, so layout alone
    // causes the error.
    ContentFormat::Check("{\"a\": 1}\n", "content/x.json", errors);
    EXPECT_THAT(errors, ElementsAre("content/x.json: not in canonical layout; run skyrush --format-content"));

    // 120 characters pass (multi-byte letters count once), 121 do not.
    errors.clear();
    // The text around the x's takes 9 characters, 8 before and the closing quote after, so 111
    // gives 120 and 112 gives 121. In wide, 109 + 2 + 9 is also 120 characters, though each é
    // takes two bytes in UTF-8.
    std::string fits = "{\n  \"a\": \"" + std::string(111, 'x') + "\"\n}\n";
    std::string wide = "{\n  \"a\": \"" + std::string(109, 'x') + "éé\"\n}\n";
    std::string tooLong = "{\n  \"a\": \"" + std::string(112, 'x') + "\"\n}\n";
    ContentFormat::Check(fits, "f.json", errors);
    ContentFormat::Check(wide, "w.json", errors);
    ContentFormat::Check(tooLong, "t.json", errors);
    EXPECT_THAT(errors, ElementsAre("t.json: line 2: 121 characters long, more than 120"));

    // Text that is not JSON is reported by whoever reads it, not twice.
    errors.clear();
    ContentFormat::Check("{oops", "bad.json", errors);
    EXPECT_THAT(errors, IsEmpty());
}

// Binary mode keeps line endings as stored, so the comparison sees the exact bytes. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One folder holds a nested file to rewrite, one already canonical, one that does not parse and
// one that is not JSON.
TEST(ContentFormat, FormatDirectoryRewritesOnlyWhatDiffers) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "skyrush_format_test";
    // Clears what an interrupted earlier run may have left in the fixed folder name, which would
    // otherwise add to the lists checked below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "templates" / "screens");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the folder is formatted.
    std::ofstream(dir / "templates" / "screens" / "a.json") << R"({"templates": [{"name": "A"}]})";
    std::ofstream(dir / "good.json") << "{\n  \"a\": [1, 2]\n}\n";
    std::ofstream(dir / "broken.json") << "{nope";
    std::ofstream(dir / "notes.txt") << "{\"a\": 1}";

    std::vector<std::string> changed, errors;
    // False because broken.json cannot be parsed, yet the other files are still handled: the
    // nested a.json is rewritten in the same run.
    EXPECT_FALSE(ContentFormat::FormatDirectory(dir, changed, errors));
    EXPECT_THAT(changed, ElementsAre((dir / "templates" / "screens" / "a.json").generic_string()));
    // Stops the test here if there is no error, as the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::StartsWith((dir / "broken.json").generic_string() + ": invalid JSON"));
    EXPECT_EQ(ReadFile(dir / "templates" / "screens" / "a.json"),
              "{\n  \"templates\": [\n    {\n      \"name\": \"A\"\n    }\n  ]\n}\n");
    EXPECT_EQ(ReadFile(dir / "broken.json"), "{nope");
    EXPECT_EQ(ReadFile(dir / "notes.txt"), "{\"a\": 1}");

    // A second run has nothing left to do.
    changed.clear();
    errors.clear();
    // With the unparsable file gone nothing is left to fail, so the second run returns true.
    std::filesystem::remove(dir / "broken.json");
    EXPECT_TRUE(ContentFormat::FormatDirectory(dir, changed, errors));
    EXPECT_THAT(changed, IsEmpty());
    // No a.json.formatting may stay beside the rewritten file.
    EXPECT_FALSE(std::filesystem::exists(dir / "templates" / "screens" / "a.json.formatting"));
    std::filesystem::remove_all(dir);
}

}  // namespace
