/*
 * Exercises the loading of level lists and level files from a fixture folder, checking settings,
 * built wave objects and error texts. Loading runs either in one go or in two stages, where the
 * list is read first with settings and wave counts, and the waves of a single level are built
 * later below a parent object. Problems are gathered as strings in a list the caller passes in, so
 * failures are checked by searching that list for fragments.
 */
#include "levels/LevelLoader.hpp"

#include "LevelWorld.hpp"
#include "combat/EnemyBase.hpp"
#include "host/data/Content.hpp"
#include "pickups/Block.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// GoogleTest makes a new fixture for each test, so the world, the parent and the errors start
// fresh. Within one test the errors pile up over several calls unless they are cleared.
class LevelLoaderTest : public ::testing::Test {
protected:
    LevelLoaderTest() {
        // Set before any load, so that the list names resolve to the fixture levels and not to the
        // shipped ones.
        world.engine.Get<host::Content>().SetDirectory(std::string(SKYRUSH_SOURCE_DIR) + "/tests/levels/fixtures");
    }
    std::vector<game::WaveLevel> Load(const char* list) {
        return game::LevelLoader::Load(world.engine.Get<host::Content>(), list, parent.transform(), errors);
    }
    // Matches by substring, so a file and a path are enough to pin down the place of a problem
    // without fixing the full wording of its message.
    bool HasError(const std::string& fragment) const {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(fragment) != std::string::npos; });
    }

    test::TestWorld world;
    // Has to stay below world, because its initialiser creates the object there.
    host::GameObject& parent = world.Create("Waves");
    std::vector<std::string> errors;
};

TEST_F(LevelLoaderTest, ALevelFileGivesItsSettingsAndItsWavesWithTheirPlacements) {
    std::vector<game::WaveLevel> levels = Load("levels");
    // The streamed message is evaluated only when the expectation fails, and then errors holds at
    // least one entry, so front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(levels.size(), 2u);
    const game::WaveLevel& first = levels[0];
    EXPECT_EQ(first.Name, "FIRST");
    EXPECT_FLOAT_EQ(first.LevelSpeed, 5);
    EXPECT_EQ(first.Color, 2);
    EXPECT_EQ(first.Star3Score, 30);
    EXPECT_EQ(first.MenuColor, host::Color(1, 0, 0, 1));
    ASSERT_EQ(first.LevelWaves.size(), 3u);
    EXPECT_EQ(levels[1].Name, "SECOND");
    EXPECT_EQ(levels[1].LevelWaves.size(), 1u);
    EXPECT_EQ(levels[1].Star1Score, 1000);  // left out: the default

    // Every wave is a hidden, awake object below the parent, in file order.
    ASSERT_EQ(parent.transform().childCount(), 4);
    // Children 0 to 2 belong to the first level and child 3 to the second, while the number in the
    // names starts again at 1 for each level.
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name(), "first wave 1");
    EXPECT_EQ(parent.transform().GetChild(3)->gameObject().name(), "second wave 1");
    for (const game::WaveDetails* wave : first.LevelWaves) {
        EXPECT_EQ(&wave->transform().parent()->gameObject(), &parent);
        EXPECT_FALSE(wave->gameObject().activeSelf());
        EXPECT_FALSE(wave->gameObject().dormant());
    }
    EXPECT_EQ(first.LevelWaves[1]->StartPosition, glm::vec3(40, 0, 0));
    EXPECT_EQ(first.LevelWaves[1]->EndPosition, glm::vec3(-20, 0, 0));
    EXPECT_EQ(first.LevelWaves[0]->StartPosition, glm::vec3(31.5f, 0, 0));
    EXPECT_TRUE(first.LevelWaves[2]->Wave.IsBoss);

    const host::Transform& wave = first.LevelWaves[0]->transform();
    ASSERT_EQ(wave.childCount(), 3);
    EXPECT_EQ(wave.GetChild(0)->gameObject().name(), "Drone");
    EXPECT_EQ(wave.GetChild(0)->localPosition(), glm::vec3(4, 0, -2));
    EXPECT_EQ(wave.GetChild(1)->gameObject().name(), "Left");
    // Two enemies and two blocks make four components from only three direct children, so some sit
    // deeper in the hierarchy or share an object.
    EXPECT_EQ(first.LevelWaves[0]->GetComponentsInChildren<game::EnemyBase>(true).size(), 2u);
    EXPECT_EQ(first.LevelWaves[0]->GetComponentsInChildren<game::Block>(true).size(), 2u);
}

// One level file carries many problems at once and each must be reported, so reading has to carry
// on past the first of them.
TEST_F(LevelLoaderTest, ProblemsNameTheFileAndTheValueAndLevelsKeepTheirNumbers) {
    std::vector<game::WaveLevel> levels = Load("broken");
    for (const char* fragment :
         {"levels/broken.json: /extra: unknown member", "levels/broken.json: /levels/2: expected the name of a level file",
          "levels/bad.json: /LevelSpeed", "levels/bad.json: /Speed", "levels/bad.json: /Waves/0/Objects/0/template",
          "levels/bad.json: /Waves/0/Objects/1/Position", "levels/bad.json: /Waves/1/EndPosition",
          "levels/bad.json: /Waves/1/Objects: expected a list of objects", "levels/bad.json: /Waves/2/Place", "levels/bad.json: /Waves/2/EndPosition: the last wave hides",
          "nowhere.json"})
        EXPECT_TRUE(HasError(fragment)) << "no error with " << fragment;

    // bad, nowhere and second: a file that cannot be read still takes its place.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].Name, "BAD");
    // The faulty waves are kept as well, so the level still has all three.
    EXPECT_EQ(levels[0].LevelWaves.size(), 3u);
    // With no settings to read, the entry takes the name given in the list. Keeping its slot
    // matters because levels are addressed by index: SECOND must stay at 2 and not slide down to
    // 1.
    EXPECT_EQ(levels[1].Name, "nowhere");
    EXPECT_TRUE(levels[1].LevelWaves.empty());
    EXPECT_EQ(levels[2].Name, "SECOND");
}

// The game reads the list with every level's settings and wave count, and builds the waves of
// a level when it opens.
TEST_F(LevelLoaderTest, ReadingTheListBuildsNoWaveAndEachLevelIsBuiltOnItsOwn) {
    host::Content& content = world.engine.Get<host::Content>();
    std::vector<game::WaveLevel> levels = game::LevelLoader::ReadList(content, "levels", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Name, "FIRST");
    EXPECT_EQ(levels[0].Star3Score, 30);
    EXPECT_EQ(levels[0].File, "first");
    EXPECT_EQ(levels[1].Name, "SECOND");
    // The pairs hold pointers, so they refer to the levels themselves and not to copies.
    // LevelWaves is still empty here while waveCount() already gives 3 and 1, so the count cannot
    // come from built objects.
    for (const auto& [level, waves] : {std::pair{&levels[0], 3u}, std::pair{&levels[1], 1u}}) {
        EXPECT_TRUE(level->WavesPending) << level->Name;
        EXPECT_TRUE(level->LevelWaves.empty()) << level->Name;
        EXPECT_EQ(level->waveCount(), waves) << level->Name;
    }
    EXPECT_EQ(parent.transform().childCount(), 0);

    // Builds the second level while the first is still pending, which shows that levels do not
    // depend on being built in list order.
    game::LevelLoader::BuildWaves(content, levels[1], parent.transform(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(levels[1].WavesPending);
    ASSERT_EQ(levels[1].LevelWaves.size(), 1u);
    EXPECT_EQ(levels[1].waveCount(), 1u);
    EXPECT_TRUE(levels[0].WavesPending);
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name(), "second wave 1");
    EXPECT_FALSE(levels[1].LevelWaves[0]->gameObject().dormant());

    // A built level is not built again.
    game::LevelLoader::BuildWaves(content, levels[1], parent.transform(), errors);
    // Still one wave and one child: a repeated build would have given two of each.
    EXPECT_EQ(levels[1].LevelWaves.size(), 1u);
    EXPECT_EQ(parent.transform().childCount(), 1);
}

// The settings' problems come with the list; the waves' problems when the waves are built.
TEST_F(LevelLoaderTest, ProblemsOfTheWavesComeWhenTheWavesAreBuilt) {
    host::Content& content = world.engine.Get<host::Content>();
    std::vector<game::WaveLevel> levels = game::LevelLoader::ReadList(content, "broken", errors);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(HasError("levels/bad.json: /LevelSpeed"));
    EXPECT_FALSE(HasError("levels/bad.json: /Waves/0/Objects/0/template"));
    // The count includes the faulty waves, so it agrees with the three that are built below.
    EXPECT_EQ(levels[0].waveCount(), 3u);
    EXPECT_FALSE(levels[1].WavesPending);  // nowhere.json cannot be read: nothing to build

    // Emptied so that whatever is found next comes from building the waves. Otherwise the
    // LevelSpeed message from reading the list would still be there and the next check would fail.
    errors.clear();
    game::LevelLoader::BuildWaves(content, levels[0], parent.transform(), errors);
    EXPECT_FALSE(HasError("levels/bad.json: /LevelSpeed"));
    for (const char* fragment : {"levels/bad.json: /Waves/0/Objects/0/template", "levels/bad.json: /Waves/2/Place",
                                 "levels/bad.json: /Waves/2/EndPosition: the last wave hides"})
        EXPECT_TRUE(HasError(fragment)) << "no error with " << fragment;
    EXPECT_EQ(levels[0].LevelWaves.size(), 3u);
}

TEST_F(LevelLoaderTest, AMissingListIsAnError) {
    EXPECT_TRUE(Load("absent").empty());
    EXPECT_TRUE(HasError("levels/absent.json"));
}

// Lists the game cannot play: nothing in them, a name that leads out of levels/, or a list
// name that is a path. Each is an error naming the file.
TEST_F(LevelLoaderTest, EmptyOrMisdirectedListsAreErrors) {
    struct Case {
        const char* list;
        const char* error;
    };
    const Case cases[] = {
        {"empty_list", "levels/empty_list.json: /levels: the level list names no level"},
        {"escaping_list",
         "levels/escaping_list.json: /levels/0: \"../../../content/levels/01_harbour\" is not the plain name of a file "
         "in levels/"},
        {"../levels/levels", "\"../levels/levels\" is not the plain name of a level list in levels/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Without this, a message left by an earlier case could satisfy a later one.
        errors.clear();
        // A bad list is refused as a whole and gives no levels, unlike a good list with one
        // unreadable level file, which keeps a slot for it.
        EXPECT_TRUE(Load(c.list).empty());
        EXPECT_TRUE(HasError(c.error)) << (errors.empty() ? "no error" : errors.front());
    }
}

}  // namespace
