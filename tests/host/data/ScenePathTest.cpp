/*
 * Tests paths that start with a slash inside a template, which are looked up from the roots of the
 * scene that places the template. The tests cover three ways to meet such a path: loading a scene
 * file, spawning a copy from code, and validating a content directory without an engine of its
 * own. The fixture class points a new engine at the same content for each test.
 */
#include "Probes.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/data/Spawn.hpp"
#include "host/data/ValidateContent.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using probes::DataProbe;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// scenepaths/: the template "Screen" points at "/Owner" of the scene that places it, "Outer"
// places a "Screen" inside itself; scenes/main.json places both next to "Owner".
class ScenePathTest : public ::testing::Test {
protected:
    ScenePathTest() {
        engine.log().Capture();
        engine.Get<host::Content>().SetDirectory(probes::Fixture("scenepaths"));
    }
    host::Engine engine;
};

TEST_F(ScenePathTest, SlashPathsInATemplateNameObjectsOfThePlacingScene) {
    host::Scene* scene = engine.Get<host::SceneLoader>().LoadScene(0);
    ASSERT_NE(scene, nullptr);
    host::GameObject* owner = scene->Find("Owner");
    ASSERT_NE(owner, nullptr);
    // The second copy sits one level deeper, inside another template. Its "/Owner" must still mean
    // the root object of the scene and not something under "Outer".
    for (const char* path : {"Screen", "Outer/Inner"}) {
        SCOPED_TRACE(path);
        host::GameObject* copy = scene->Find(path);
        ASSERT_NE(copy, nullptr);
        const DataProbe& root = *copy->GetComponent<DataProbe>();
        EXPECT_EQ(root.Target, owner);
        EXPECT_EQ(root.Peer, owner->GetComponent<DataProbe>());
        const DataProbe& button = *copy->transform().Find("Button")->gameObject().GetComponent<DataProbe>();
        EXPECT_EQ(button.Target, &owner->transform().Find("Child")->gameObject());
        // Paths without the slash still stay inside the copy.
        EXPECT_EQ(button.Anchor.get(), &copy->transform());
    }
    // A path that cannot be followed is reported as a "broken reference", as the validation test
    // below shows, so the word must not turn up here.
    EXPECT_FALSE(engine.log().Contains("reference"));
}

TEST_F(ScenePathTest, ACopyMadeAtRunTimeHasNoSceneToPointInto) {
    host::Scene& scene = engine.CreateScene("Test");
    // The scene does have an "Owner" with a probe. The null references below therefore come from
    // the way the copy was made, not from a missing object.
    scene.CreateObject("Owner").AddComponent<DataProbe>();
    host::GameObject* copy = host::Spawn(host::TemplateRef{"Screen"}, scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<DataProbe>()->Target, nullptr);
    EXPECT_EQ(copy->GetComponent<DataProbe>()->Peer, nullptr);
    EXPECT_TRUE(engine.log().Contains(
        "scenepaths/templates/screens.json: /templates/0/components/0/Target: \"/Owner\" names an object of a "
        "scene, but this copy is not placed by a scene file"));
}

TEST_F(ScenePathTest, ValidationChecksThemInTheScenesThatPlaceTheTemplate) {
    // The errors name the template file, where the paths are written, although it is the placing
    // scene that makes them fail. The root's Target gives no error, because "/Owner" itself exists
    // there; only the component and the child are missing. The matcher takes the two messages in
    // either order and fails on an additional one.
    std::vector<std::string> errors;
    EXPECT_FALSE(host::ValidateContent(probes::Fixture("scenepaths"), errors));
    // Only broken.json, whose "Owner" has neither the probe nor the child "Child".
    EXPECT_THAT(errors,
                UnorderedElementsAre("scenepaths/templates/screens.json: /templates/0/components/0/Peer: \"/Owner\" "
                                     "has no DataProbe",
                                     "scenepaths/templates/screens.json: /templates/0/children/0/components/0/Target: "
                                     "broken reference \"/Owner/Child\": no object named \"Child\" under \"Owner\""));
}

}  // namespace
