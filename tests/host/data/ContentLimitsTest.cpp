// Hostile content: numbers beyond their field, deep nesting, long template chains, files
// that are folders or too large, and files with very many templates. Each gives a clear
// error naming the file (and the JSON path where there is one); nothing aborts, overflows
// the stack or takes quadratic time.
#include "host/data/Content.hpp"
#include "host/data/ObjectBuilder.hpp"
#include "host/data/ValidateContent.hpp"
#include "host/platform/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Gives each test a small valid content folder, which the test then spoils in one respect. Since
// gtest builds a new fixture for each test, files written by one are set up afresh for the next.
class ContentLimitsTest : public ::testing::Test {
protected:
    // The build list names main, so main.json must exist as well; otherwise every test would start
    // with an error of its own.
    ContentLimitsTest() {
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::create_directories(folder / "templates");
        test::TempFolder::WriteFile(folder / "scenes" / "build.json", R"({"scenes": ["main"]})");
        test::TempFolder::WriteFile(folder / "scenes" / "main.json", R"({"objects": []})");
    }
    // The problems found, leaving out the layout checks (these files are written on one line).
    std::vector<std::string> Validate() {
        // The validator's result is ignored, since the layout complaints about these one-line
        // files may make it fail. Both kinds of complaint are recognised by their wording, so a
        // change to those messages must be repeated in the filter.
        std::vector<std::string> errors, found;
        host::ValidateContent(folder.path(), found);
        for (std::string& e : found)
            if (e.find("not in canonical layout") == std::string::npos && e.find("more than 120") == std::string::npos)
                errors.push_back(std::move(e));
        return errors;
    }
    // The content folder's display name, as errors show it.
    std::string Shown(const std::string& relative) const {
        // Errors begin with the folder's last name, not its full path, so expectations do not
        // depend on where the temporary folder lies.
        return folder.path().filename().string() + "/" + relative;
    }

    test::TempFolder folder;
};

// Three limits are met in turn: what the parser can hold, what the target field can hold and how
// deep the JSON may nest.
TEST_F(ContentLimitsTest, BadNumbersAndDeepNestingAreErrorsNamingTheFileAndPath) {
    struct Case {
        const char* name;
        std::string scene;
        std::string error;  // after "<folder>/scenes/main.json: "
    };
    // A hundred thousand open brackets, far beyond the 64 levels allowed. A reader that recursed
    // once per level could run out of stack before it reported anything.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e999 does not fit a double, so the parser itself refuses it and there is no JSON path.
    // 1e308 fits a double but not a 32-bit float, whose largest value is about 3.4e38, so the
    // field reader reports it with its path; -4e38 lies just beyond the same bound. Element
    // numbers count from 0.
    const Case cases[] = {
        {"beyond a double", R"({"objects": [{"name": "A", "Position": [1e999, 0, 0]}]})",
         "invalid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        {"beyond a float in a vector", R"({"objects": [{"name": "A", "Position": [0, 1e308, 0]}]})",
         "/objects/0/Position: element 1 (1e+308) is out of range for a 32-bit float"},
        {"beyond a float in a rotation", R"({"objects": [{"name": "A", "Rotation": [0, 0, -4e38]}]})",
         "/objects/0/Rotation: element 2 (-4e+38) is out of range for a 32-bit float"},
        {"beyond a float in a field",
         R"({"objects": [{"name": "A", "components": [{"type": "Text", "LineSpacing": 1e300}]}]})",
         "/objects/0/components/0/LineSpacing: 1e+300 is out of range for a 32-bit float"},
        {"beyond a whole number", R"({"objects": [{"name": "A", "layer": 1e300}]})", "/objects/0/layer: 1e+300 is out of range"},
        {"deep nesting", R"({"objects": )" + deep + "}",
         "invalid JSON: lists and objects are nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the scene of the case before, so each error can only come from its own row.
        test::TempFolder::WriteFile(folder / "scenes" / "main.json", c.scene);
        EXPECT_THAT(Validate(), Contains(Shown("scenes/main.json: ") + c.error));
    }
}

TEST_F(ContentLimitsTest, FilesThatCannotBeReadAreErrorsNamingThem) {
    struct Case {
        const char* name;
        const char* file;
        // When true a folder takes the file's place and bytes is not used; otherwise a file of
        // that many spaces is written.
        bool folderInPlace;
        std::size_t bytes;
        const char* error;
    };
    // The oversized file is one byte above the limit, 8388608 + 1 = 8388609. The message spells
    // both numbers out, so changing kFileSizeLimit means changing this text.
    const Case cases[] = {
        {"a folder for a scene", "scenes/main.json", true, 0, "is a folder, not a file"},
        {"a folder for the build list", "scenes/build.json", true, 0, "is a folder, not a file"},
        {"an oversized scene", "scenes/main.json", false, host::Content::kFileSizeLimit + 1,
         "is 8388609 bytes, more than the 8388608 bytes allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The valid file has to go first, because a folder cannot be created under a name that a
        // file still holds.
        std::filesystem::remove_all(folder / c.file);
        if (c.folderInPlace)
            std::filesystem::create_directories(folder / c.file);
        else
            test::TempFolder::WriteFile(folder / c.file, std::string(c.bytes, ' '));
        EXPECT_THAT(Validate(), Contains(Shown(c.file) + ": " + c.error));
        // Removes the folder or the large file before both valid files are written back. The cases
        // spoil different files, so without this a later case would still see the damage of an
        // earlier one.
        std::filesystem::remove_all(folder / c.file);
        test::TempFolder::WriteFile(folder / "scenes" / "build.json", R"({"scenes": ["main"]})");
        test::TempFolder::WriteFile(folder / "scenes" / "main.json", R"({"objects": []})");
    }
}

TEST_F(ContentLimitsTest, ALongChainOfTemplatesStopsAtTheNestingLimit) {
    // T0 uses T1, which uses T2, ... down to T499.
    std::string templates = R"({"templates": [)";
    // Template i stands at position i in the list, which is why T31 appears as /templates/31 in
    // the expected path. Doubled braces are how fmt writes a single one.
    for (int i = 0; i < 500; ++i)
        templates += fmt::format(R"({}{{"name": "T{}", "children": [{{"template": "T{}"}}]}})", i ? ", " : "", i,
                                 i + 1);
    // T500 ends the chain: T499 names it as a child and it has none itself, so the only fault is
    // the depth.
    templates += R"(, {"name": "T500"}]})";
    test::TempFolder::WriteFile(folder / "templates" / "chain.json", templates);
    test::TempFolder::WriteFile(folder / "scenes" / "main.json", R"({"objects": [{"template": "T0"}]})");
    const std::vector<std::string> errors = Validate();
    // T0 to T31 are 32 levels, which is still allowed. The child of T31 would be the 33rd, so the
    // error points at that child entry and not at the scene that started the chain.
    EXPECT_THAT(errors, Contains(Shown("templates/chain.json: /templates/31/children/0/template: templates are "
                                       "nested more than 32 deep (T0 > ... > T31 > T32)")));
}

TEST_F(ContentLimitsTest, TemplatesThatMultiplyAreStoppedByTheObjectLimits) {
    // L0 holds 20 copies of L1, which holds 20 of L2 ... : 20^5 objects for one copy of L0,
    // and twenty templates that each hold one L0.
    std::string templates = R"({"templates": [)";
    // The depth is only six, well inside the nesting limit, so the number of objects alone must
    // trip the check. Each entry ends with a comma, so L5 has to follow the loop.
    for (int level = 0; level < 5; ++level) {
        std::string children;
        for (int i = 0; i < 20; ++i) children += fmt::format(R"({}{{"template": "L{}"}})", i ? ", " : "", level + 1);
        templates += fmt::format(R"({{"name": "L{}", "children": [{}]}}, )", level, children);
    }
    templates += R"({"name": "L5"})";
    // These roots are needed for the second limit. L1 and L0 already pass 20000 objects, but two
    // builds cut off there stay far below 200000; twenty more bring the sum to about 440000.
    for (int i = 0; i < 20; ++i) templates += fmt::format(R"(, {{"name": "Root{}", "children": [{{"template": "L0"}}]}})", i);
    templates += "]}";
    test::TempFolder::WriteFile(folder / "templates" / "multiply.json", templates);
    const std::vector<std::string> errors = Validate();
    // The first limit applies to a single build and the second to all template builds of one
    // validation together. Only parts of the messages are compared, since the template at which
    // each limit is met is left open.
    EXPECT_THAT(errors, Contains(HasSubstr("more than 20000 objects in one build; the rest are left out")));
    EXPECT_THAT(errors, Contains(HasSubstr(Shown("templates") + ": more than 200000 objects built while checking the "
                                           "templates; the templates from")));
}

TEST_F(ContentLimitsTest, ManyTemplatesAreCheckedInLinearTime) {
    // Fifty thousand templates, each with a problem, and one name given twice: a check that
    // compares every template with every other would take minutes here.
    constexpr int kCount = 50000;
    // Every template carries an unknown field, so reporting errors is put under the same load as
    // looking up names. No time is measured; a quadratic check would show as a very slow test.
    std::string templates = R"({"templates": [)";
    for (int i = 0; i < kCount; ++i) templates += fmt::format(R"({{"name": "T{}", "Speed": 1}}, )", i);
    // The repeated name sits last, at position 50000, while the first T7 is at position 7. It has
    // no Speed member, so it adds just the one error for the name.
    templates += R"({"name": "T7"}]})";
    test::TempFolder::WriteFile(folder / "templates" / "many.json", templates);
    const std::vector<std::string> errors = Validate();
    EXPECT_THAT(errors, Contains(Shown("templates/many.json: /templates/50000/name: template \"T7\" is already "
                                       "defined in ") +
                                 Shown("templates/many.json")));
    EXPECT_THAT(errors, Contains(Shown("templates/many.json: /templates/49999/Speed: unknown field")));
    // One error for each of the 50000 Speed members plus one for the duplicate, so none is dropped
    // or merged.
    EXPECT_EQ(errors.size(), kCount + 1u);
}

// Both lists are well-formed JSON, so the fault lies in what they say: an empty list leaves
// nothing to open, and an entry with a path could lead outside scenes/.
TEST_F(ContentLimitsTest, AnEmptyBuildListOrOneNamingAFileElsewhereIsAnError) {
    struct Case {
        const char* build;
        const char* error;
    };
    const Case cases[] = {
        {R"({"scenes": []})", "scenes/build.json: /scenes: the build list names no scene, so the game has nothing to open"},
        {R"({"scenes": ["../levels/01_harbour"]})",
         "scenes/build.json: /scenes/0: \"../levels/01_harbour\" is not the plain name of a file in scenes/"},
    };
    for (const Case& c : cases) {
        test::TempFolder::WriteFile(folder / "scenes" / "build.json", c.build);
        EXPECT_THAT(Validate(), Contains(Shown(c.error)));
    }
}

}  // namespace
