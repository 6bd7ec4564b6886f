#include "host/platform/Platform.hpp"
#include "host/render/Camera.hpp"
#include "host/render/TextMesh.hpp"
#include "persistence/SaveGame.hpp"
#include "screens/StarObject.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

TEST(StarObject, TheLineLabelFollowsItsTypeInThePlayersLanguage) {
    struct Case {
        game::LineType type;
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {game::LineType::Best, "en", "BEST DISTANCE"},
        {game::LineType::Checkpoint, "en", "LEVEL COMPLETE"},
        {game::LineType::Checkpoint, "fr", "NIVEAU TERMINÉ"},
        {game::LineType::Boss, "en", "BOSS 3"},  // the boss after the two beaten ones
        {game::LineType::Plane, "de", "NEUES FLUGZEUG!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::TestWorld world;
        ASSERT_TRUE(world.engine.Get<host::Platform>().localization().SetLanguage(c.language));
        auto& save = world.Create("Save").AddComponent<game::SaveGame>();
        save.BossCounter = 2;
        host::GameObject& line = world.scene.CreateDormant("Line");
        auto& label = line.AddComponent<game::StarObject>();
        label.Type = c.type;
        label.LineText = &line.AddComponent<host::TextMesh>();
        world.scene.Awaken(line);
        EXPECT_EQ(label.LineText->text, c.text);
    }
}

// The label of a line coming in at the top is hidden under the level's top bar and fades in
// below it; its own alpha is what it comes back to.
TEST(StarObject, TheLabelIsHiddenUnderTheTopBarAndFadesInBelowIt) {
    struct Case {
        float viewportY;  // where the label is in the camera's view, 0 bottom, 1 top
        float alpha;
    };
    const Case cases[] = {
        {0.95f, 0},    // under the score, the coins and the meter
        {0.80f, 0},    // the bar's lower edge
        {0.77f, 0.4f}, // halfway in: half its own 0.8
        {0.74f, 0.8f},
        {0.30f, 0.8f}, // where the plane flies through it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewportY);
        test::TestWorld world;
        host::GameObject& cameraObject = world.Create("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 30, 0});
        cameraObject.transform().LookAt(glm::vec3(0), glm::vec3(1, 0, 0));
        auto& camera = cameraObject.AddComponent<host::Camera>();

        host::GameObject& line = world.scene.CreateDormant("Line");
        auto& label = line.AddComponent<game::StarObject>();
        label.Type = game::LineType::Plane;
        label.LineText = &line.AddComponent<host::TextMesh>();
        label.LineText->color.a = 0.8f;
        world.scene.Awaken(line);
        line.transform().SetPosition(camera.ViewportToWorldPoint({0.5f, c.viewportY, 30}));
        world.Step();
        EXPECT_NEAR(label.LineText->color.a, c.alpha, 1e-3f);
    }
}

}  // namespace
