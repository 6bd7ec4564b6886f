#include "host/platform/Platform.hpp"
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

}  // namespace
