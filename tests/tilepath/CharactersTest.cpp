/*
 * Checks how a roster of characters picks its current one, unlocks others and keeps both in the
 * store. The tests connect a store first, save whatever the player should already have, and only
 * then add the roster, because it settles its state from the store as it awakens. "CCCharacter"
 * holds the current id, and "LocCharacter" followed by an id marks an unlocked character.
 */
#include "tilepath/PlayerCharacter.hpp"

#include "persistence/ConnectedStore.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using Character = game::PlayerCharacter::Character;

Character Make(int id, const char* name, int prize) {
    Character c;
    c.Id = id;
    c.Name = name;
    c.CharacterMesh = "box";
    c.KeyPrize = prize;
    return c;
}

// Adds a roster the way a scene does: fields first, then creation.
game::PlayerCharacter& AddRoster(test::TestWorld& world, std::vector<Character> roster) {
    // The object stays dormant until its list is filled; awakened earlier, the component would
    // find an empty roster.
    host::GameObject& go = world.scene.CreateDormant("Characters", nullptr);
    auto& characters = go.AddComponent<game::PlayerCharacter>();
    characters.Characters = std::move(roster);
    world.scene.Awaken(go);
    return characters;
}

TEST(CharactersTest, ANewPlayerGetsOnlyCharactersWithAPrize) {
    // The pick is random, so several seeds are tried and only the limits that hold for each are
    // checked.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        test::TestWorld world(seed);
        test::ConnectedStore store(world.engine);
        auto& roster = AddRoster(world, {Make(0, "Block", 0), Make(1, "Crate", 3), Make(2, "Whale", 5),
                                         Make(3, "Robot", 4), Make(4, "Prize", -1)});
        ASSERT_NE(roster.GetCurrent(), nullptr);
        EXPECT_GT(roster.GetCurrent()->KeyPrize, 0);
        int unlocked = 0;
        for (const Character& c : roster.Characters) {
            if (!c.IsOpened) continue;
            ++unlocked;
            EXPECT_GT(c.KeyPrize, 0) << c.Name;
            EXPECT_TRUE(game::GameDataController::Exists(game::PlayerCharacter::LockKey(c.Id)));
        }
        // Three of the five entries have a prize above zero, so at least one and at most those
        // three may be open.
        EXPECT_GE(unlocked, 1);
        EXPECT_LE(unlocked, 3);
        // The choice must be stored at once, without a frame having run.
        EXPECT_EQ(game::GameDataController::Load<std::int32_t>("CCCharacter"), roster.GetCurrent()->Id);
    }
}

TEST(CharactersTest, ARosterWithoutAPrizeEntryStartsOnTheFirstCharacter) {
    test::TestWorld world;
    test::ConnectedStore store(world.engine);
    // Prizes of 0 and -2 leave nothing to draw from, so the first entry is opened in spite of its
    // prize.
    auto& roster = AddRoster(world, {Make(7, "Block", 0), Make(8, "Crate", -2)});
    EXPECT_EQ(roster.GetCurrent(), &roster.Characters[0]);
    EXPECT_TRUE(roster.Characters[0].IsOpened);
    EXPECT_FALSE(roster.Characters[1].IsOpened);
}

TEST(CharactersTest, AStoredIdThatMatchesNoCharacterFallsBackToTheFirst) {
    test::TestWorld world;
    test::ConnectedStore store(world.engine);
    // No entry has the id 42, so the stored choice cannot be honoured.
    game::GameDataController::Save<std::int32_t>(42, "CCCharacter");
    auto& roster = AddRoster(world, {Make(1, "Block", 3), Make(2, "Crate", 3)});
    EXPECT_EQ(roster.GetCurrent(), &roster.Characters[0]);
}

TEST(CharactersTest, RandomizeNeedsTwoUnlockedCharactersWithAPrize) {
    test::TestWorld world;
    test::ConnectedStore store(world.engine);
    game::GameDataController::Save<std::int32_t>(1, "CCCharacter");
    game::GameDataController::Save(true, "LocCharacter1");
    auto& roster = AddRoster(world, {Make(1, "Block", 3), Make(2, "Crate", 3), Make(3, "Whale", 5)});
    roster.RandomizeOpenCharacter();
    EXPECT_EQ(roster.GetCurrent()->Id, 1) << "only one is unlocked";
    // Now 1 and 3 are unlocked, and a single call must move from 1 to 3 and store the new id.
    // Character 2 stays locked.
    roster.Unlock(3);
    roster.RandomizeOpenCharacter();
    EXPECT_EQ(roster.GetCurrent()->Id, 3);
    EXPECT_EQ(game::GameDataController::Load<std::int32_t>("CCCharacter"), 3);
    ASSERT_EQ(roster.GetLockedCharacters().size(), 1u);
    EXPECT_EQ(roster.GetLockedCharacters()[0]->Id, 2);
}

TEST(CharactersTest, ExchangeFormLocksInMemoryButKeepsStoredUnlocks) {
    test::TestWorld world;
    test::ConnectedStore store(world.engine);
    game::GameDataController::Save<std::int32_t>(1, "CCCharacter");
    game::GameDataController::Save(true, "LocCharacter1");
    game::GameDataController::Save(true, "LocCharacter2");
    auto& roster = AddRoster(world, {Make(1, "Block", 3), Make(2, "Crate", 3), Make(3, "Whale", 5)});
    // The exchange form maps each id to 1 for unlocked or 0 for locked.
    EXPECT_EQ(roster.ToJson().dump(), R"({"1":1,"2":1,"3":0})");
    // Locking 2 changes only the flag in memory, while unlocking 3 also writes its key.
    roster.FromJson(host::Json::Value::parse(R"({"2":0,"3":1})"));
    EXPECT_FALSE(roster.Characters[1].IsOpened);
    EXPECT_TRUE(game::GameDataController::Exists("LocCharacter2")) << "a locked value deletes nothing";
    EXPECT_TRUE(roster.Characters[2].IsOpened);
    EXPECT_TRUE(game::GameDataController::Exists("LocCharacter3"));

    // Unlike FromJson, Reset does delete stored unlocks, here those of 2 and 3, and leaves 1 as
    // the current character.
    roster.Reset();
    EXPECT_EQ(roster.GetCurrent()->Id, 1);
    EXPECT_FALSE(game::GameDataController::Exists("LocCharacter2"));
    EXPECT_FALSE(game::GameDataController::Exists("LocCharacter3"));
}

// Three seconds in, the unlocked count reaches the save record, which it never lowers.
TEST(CharactersTest, TheUnlockedCountIsReportedAfterThreeSecondsAndNeverLowered) {
    struct Case {
        int before;
        int after;
    };
    // Two unlocks are stored: they raise a record of 0 to 2, but leave a record of 5 alone.
    for (const Case c : {Case{0, 2}, Case{5, 5}}) {
        SCOPED_TRACE(c.before);
        test::TestWorld world;
        test::ConnectedStore store(world.engine);
        auto& save = world.Create("Save").AddComponent<game::SaveGame>();
        save.CharactersUnlocked = c.before;
        game::GameDataController::Save<std::int32_t>(1, "CCCharacter");
        game::GameDataController::Save(true, "LocCharacter1");
        game::GameDataController::Save(true, "LocCharacter2");
        AddRoster(world, {Make(1, "Block", 3), Make(2, "Crate", 3), Make(3, "Whale", 5)});
        // At 60 frames a second this runs 174 frames and the next call 12 more, so the checks fall
        // at about 2.9 and 3.1 seconds, on either side of the report.
        world.Run(2.9f);
        EXPECT_EQ(save.CharactersUnlocked, c.before);
        world.Run(0.2f);
        EXPECT_EQ(save.CharactersUnlocked, c.after);
    }
}

}  // namespace
