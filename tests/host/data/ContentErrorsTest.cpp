/*
 * Checks that faulty content is reported with its file, the JSON path and the reason, both when a
 * running engine loads or spawns it and when the whole folder is validated at once. The same
 * expected messages serve both routes, which keeps their wording identical. The engine route
 * captures the log and looks for the line there, while validation gathers the lines in a vector.
 * Faults inside an object leave the rest loadable; unparsable JSON or an unknown name gives null.
 */
#include "Probes.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/data/Spawn.hpp"
#include "host/data/ValidateContent.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// One faulty scene and the line it must produce, compared in full and not as a substring.
struct BadCase {
    const char* scene;     // bad/scenes/<scene>.json holds one fault
    const char* message;   // the exact error line
};

// The part after the file name is a path into the JSON with list positions counted from 0:
// /objects/0/components/0/Items/1/Cont is the member Cont in the second item of the first
// component of the first object. Changing the wording of a message in the loader means changing it
// here as well.
const BadCase kBadCases[] = {
    {"mistyped", "bad/scenes/mistyped.json: /objects/0/components/0/Speed: expected a number, got \"fast\""},
    {"unknown_type", "bad/scenes/unknown_type.json: /objects/0/components/0/type: unknown component type \"Nope\""},
    {"unknown_field", "bad/scenes/unknown_field.json: /objects/0/components/0/Sped: unknown field"},
    {"unknown_member", "bad/scenes/unknown_member.json: /objects/0/Positon: unknown field"},
    {"nested_field", "bad/scenes/nested_field.json: /objects/0/components/0/Items/1/Cont: unknown field"},
    {"list_element", "bad/scenes/list_element.json: /objects/0/components/0/Numbers/1: expected a whole number, got 2.5"},
    {"vector_size", "bad/scenes/vector_size.json: /objects/0/components/0/Offset: expected a list of 3 numbers, got a list"},
    {"enum_name",
     "bad/scenes/enum_name.json: /objects/0/components/0/ModeByName: unknown value \"Medium\" (expected one of Slow, Fast)"},
    {"colour",
     "bad/scenes/colour.json: /objects/0/components/0/Tint: expected a colour \"#RRGGBB[AA]\" or [r, g, b(, a)], got "
     "\"#12345\""},
    {"broken_reference",
     "bad/scenes/broken_reference.json: /objects/0/components/0/Target: broken reference \"Canvas/Missing\": no object "
     "named \"Missing\" under \"Canvas\""},
    {"ambiguous_reference",
     "bad/scenes/ambiguous_reference.json: /objects/0/components/0/Target: ambiguous reference \"Canvas/Text\": 2 "
     "objects named \"Text\" under \"Canvas\""},
    {"reference_type", "bad/scenes/reference_type.json: /objects/0/components/0/Peer: \"B\" has no DataProbe"},
    {"missing_template", "bad/scenes/missing_template.json: /objects/0/template: unknown template \"Nope\""},
    {"unknown_asset", "bad/scenes/unknown_asset.json: /objects/0/components/0/Sound: unknown testclip \"Bang\""},
};

// The order matters: the spawn test uses entry 0 alone, since it spawns Broken and never touches
// the template that contains itself.
const char* kTemplateErrors[] = {
    "bad/templates/broken.json: /templates/0/components/0/Id: expected a whole number, got \"one\"",
    "bad/templates/broken.json: /templates/1/children/0/template: template \"Loop\" contains itself",
};

// bad/scenes/layout.json is valid scene data written on one long line.
const char* kLayoutErrors[] = {
    "bad/scenes/layout.json: not in canonical layout; run skyrush --format-content",
    "bad/scenes/layout.json: line 1: 157 characters long, more than 120",
};

// Finds a scene's position in the build list, which is what LoadScene takes. A name that is not
// listed gives the list's size, one past the last valid index. Call it after SetDirectory, so that
// the list comes from the chosen folder.
int BuildIndex(host::Content& content, const std::string& name) {
    const auto& list = content.buildList();
    return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
}

// Each case gets its own engine, so a line logged for one scene cannot satisfy the check for
// another. Capture comes before the folder is set, so messages from reading it are caught too.
TEST(ContentErrors, EachBadSceneNamesFileAndJsonPath) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.scene);
        host::Engine engine;
        engine.log().Capture();
        host::Content& content = engine.Get<host::Content>();
        content.SetDirectory(probes::Fixture("bad"));
        host::Scene* scene = engine.Get<host::SceneLoader>().LoadScene(BuildIndex(content, c.scene));
        // The scene still loads from what could be read.
        EXPECT_NE(scene, nullptr);
        EXPECT_THAT(engine.log().Lines(), Contains(std::string(c.message)));
    }
}

// Unlike a wrong field, text that does not parse leaves nothing to build, so the result is null.
// Only the start of the message is checked because the rest is the parser's own wording. An index
// beyond the build list also gives null and a logged line.
TEST(ContentErrors, InvalidJsonLoadsNoScene) {
    host::Engine engine;
    engine.log().Capture();
    host::Content& content = engine.Get<host::Content>();
    content.SetDirectory(probes::Fixture("bad"));
    EXPECT_EQ(engine.Get<host::SceneLoader>().LoadScene(BuildIndex(content, "invalid_json")), nullptr);
    EXPECT_THAT(engine.log().Lines(), Contains(HasSubstr("bad/scenes/invalid_json.json: invalid JSON: ")));
    EXPECT_EQ(engine.Get<host::SceneLoader>().LoadScene(99), nullptr);
    EXPECT_TRUE(engine.log().Contains("no scene with build index 99"));
}

// A template with a bad field still yields an object, while an unknown name yields null. Both log
// their error at the time of the spawn.
TEST(ContentErrors, BadTemplateIsReportedWhenSpawned) {
    host::Engine engine;
    engine.log().Capture();
    engine.Get<host::Content>().SetDirectory(probes::Fixture("bad"));
    host::Scene& scene = engine.CreateScene("s");
    EXPECT_NE(host::Spawn(host::TemplateRef{"Broken"}, scene), nullptr);
    EXPECT_THAT(engine.log().Lines(), Contains(std::string(kTemplateErrors[0])));
    EXPECT_EQ(host::Spawn(host::TemplateRef{"Nope"}, scene), nullptr);
    EXPECT_TRUE(engine.log().Contains("unknown template \"Nope\""));
}

// Validation must carry on after each fault, because the errors of every scene and template are
// expected in the one vector.
TEST(ValidateContent, CollectsEveryError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(host::ValidateContent(probes::Fixture("bad"), errors));
    for (const BadCase& c : kBadCases) EXPECT_THAT(errors, Contains(std::string(c.message)));
    for (const char* e : kTemplateErrors) EXPECT_THAT(errors, Contains(std::string(e)));
    for (const char* e : kLayoutErrors) EXPECT_THAT(errors, Contains(std::string(e)));
    EXPECT_THAT(errors, Contains(HasSubstr("bad/scenes/invalid_json.json: invalid JSON: ")));
    // Each fault is reported once.
    std::vector<std::string> sorted = errors;
    // Sorting puts equal lines side by side, so adjacent_find reaches the end only if no line
    // occurs twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The exact total also catches errors nobody listed: 14 scenes, 2 templates, 2 layout lines
    // and 1 for the invalid JSON make 19. A new faulty fixture needs an entry in one of the
    // tables, or this fails.
    EXPECT_EQ(errors.size(), std::size(kBadCases) + std::size(kTemplateErrors) + std::size(kLayoutErrors) + 1);
}

// Both passing folders add to the same vector, so one emptiness check covers the two. The missing
// folder must come after that check, as it appends an error of its own.
TEST(ValidateContent, GoodFixtureAndShippedContentPass) {
    std::vector<std::string> errors;
    EXPECT_TRUE(host::ValidateContent(probes::Fixture("good"), errors));
    EXPECT_TRUE(host::ValidateContent(std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content", errors));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    EXPECT_FALSE(host::ValidateContent(probes::Fixture("missing"), errors));
    EXPECT_THAT(errors, Contains(HasSubstr("not a content folder")));
}

}  // namespace
