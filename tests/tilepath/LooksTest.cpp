// What the rolling block looks like: the current character's mesh and material, its glow on a
// direction switch and a fall, the sunglasses of a long run, and a character shown in a menu.
#include "tilepath/CharacterIdleItem.hpp"
#include "tilepath/PathWorld.hpp"
#include "tilepath/PlayerCharacter.hpp"

#include <gtest/gtest.h>

namespace {

using test::PathWorld;
using Character = game::PlayerCharacter::Character;

Character Make(int id, const char* name, const char* mesh, int prize) {
    Character c;
    c.Id = id;
    c.Name = name;
    c.CharacterMesh = mesh;
    c.KeyPrize = prize;
    c.DropAudio = "hit";
    return c;
}

game::PlayerCharacter& AddRoster(PathWorld& world, std::vector<Character> roster, int current) {
    // Saved before the roster awakens, as that is when it works out the current character.
    game::GameDataController::Save<std::int32_t>(current, "CCCharacter");
    host::GameObject& go = world.scene.CreateDormant("Characters", nullptr);
    auto& characters = go.AddComponent<game::PlayerCharacter>();
    characters.Characters = std::move(roster);
    world.scene.Awaken(go);
    return characters;
}

TEST(LooksTest, TheBlockWearsTheCurrentCharacterAndOnlyTheCubeGlows) {
    struct Case {
        int current;
        const char* mesh;
        bool glows;
    };
    for (const Case c : {Case{1, "box", true}, Case{2, "cylinder", false}}) {
        SCOPED_TRACE(c.mesh);
        PathWorld world;
        // The roster exists before the player and its first frame, so the block can take its looks
        // from the current character.
        AddRoster(world, {Make(1, "Block", "box", 3), Make(2, "Whale", "cylinder", 3)}, c.current);
        world.AddRow(0, -4);
        game::Player& player = world.AddPlayer();
        // The glow starts at black, so any red measured later comes from the effect.
        player.cubeMaterial.SetColor("_EmissionColor", {0, 0, 0, 1});
        auto* mesh = player.GetComponent<host::MeshRenderer>();
        auto* effect = player.GetComponent<game::DirectionSwitchEffect>();
        effect->PlayerRenderer = mesh;
        effect->TargetColor = {0.5f, 0.25f, 0, 1};
        world.Step();
        EXPECT_EQ(mesh->mesh(), c.mesh);
        EXPECT_EQ(effect->EnableColorEffect, c.glows);
        // The cylinder has no colour effect, so the glow checks below apply to the box alone.
        if (!c.glows) continue;
        // The start direction (left) already counts as one switch: the glow eases toward the switch colour.
        EXPECT_TRUE(effect->changing());
        world.Run(1.0f);
        EXPECT_NEAR(mesh->material()->GetColor("_EmissionColor").r, 0.5f, 0.01f);
        // This is the second switch, so the glow must return from 0.5 to 0 within a second.
        effect->Swap(false);
        world.Run(1.0f);
        EXPECT_NEAR(mesh->material()->GetColor("_EmissionColor").r, 0, 0.01f) << "every other switch eases back";
        effect->Drop();
        // Checked without a frame in between: Drop sets the colour to aim for at once, whatever
        // the material shows.
        EXPECT_EQ(effect->target(), effect->DropColor);
    }
}

TEST(LooksTest, SunglassesComeAfterTwoHundredStepsExceptOnTheWhale) {
    struct Case {
        const char* name;
        int steps;
        bool worn;
    };
    // The limit itself is not enough: 200 steps give no glasses and 201 do. Both characters use
    // the same mesh, id and prize, so the exception must go by the name.
    for (const Case c : {Case{"Block", 200, false}, Case{"Block", 201, true}, Case{"Whale", 300, false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.steps));
        PathWorld world;
        AddRoster(world, {Make(1, c.name, "box", 3)}, 1);
        world.AddRow(0, -4);
        game::Player& player = world.AddPlayer();
        host::GameObject& glasses = world.Create("SunGlasses", &player.transform());
        player.SunGlasses = &glasses;
        world.Step();
        EXPECT_FALSE(glasses.activeSelf());
        // Setting the counter directly saves playing hundreds of steps; the next frame has to
        // react to it.
        player.StepCounter = c.steps;
        world.Step();
        EXPECT_EQ(glasses.activeSelf(), c.worn);
    }
}

TEST(LooksTest, AnEnemyHitEndsTheRunAndHidesTheBlock) {
    PathWorld world;
    world.AddRow(0, -8);
    game::Player& player = world.AddPlayer();
    world.Step();
    world.TapScreen();
    world.Step(3);
    // Called directly, so no enemy is needed. The block must count as dropped and be hidden right
    // away, while the end of the run is only expected within the two seconds that follow.
    player.EnemyHit();
    EXPECT_TRUE(player.Dropped);
    EXPECT_FALSE(player.GetComponent<host::MeshRenderer>()->enabled());
    world.Run(2.0f);
    EXPECT_TRUE(player.EndOpened);
    EXPECT_TRUE(world.run->ended());
    // Retry reuses the same player, so the renderer hidden by the hit must be switched on again.
    world.run->Retry();
    EXPECT_TRUE(player.GetComponent<host::MeshRenderer>()->enabled());
}

TEST(LooksTest, AMenuModelShowsTheCurrentOrARandomCharacterWithAPrizeAboveTwo) {
    struct Case {
        bool random;
        std::vector<Character> roster;
        const char* shown;
    };
    // Character 1 is current in each case. The random cases have at most one character with a
    // prize above two, so the result is certain without fixing a seed: a prize of 5 is drawn,
    // while a prize of 2 is not enough.
    const Case cases[] = {
        {false, {Make(1, "Block", "box", 1), Make(2, "Frog", "sphere", 5)}, "box"},
        {true, {Make(1, "Block", "box", 1), Make(2, "Frog", "sphere", 5)}, "sphere"},
        {true, {Make(1, "Block", "box", 1), Make(2, "Frog", "sphere", 2)}, "box"},  // none qualifies: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        PathWorld world;
        AddRoster(world, c.roster, 1);
        // Both objects stay dormant until the item has its renderer and its random flag, which it
        // needs when it awakens.
        host::GameObject& go = world.scene.CreateDormant("Idle", nullptr);
        host::GameObject& model = world.scene.CreateDormant("Model", &go.transform());
        auto& renderer = model.AddComponent<host::MeshRenderer>();
        // No roster entry uses this mesh, so a model that was never changed fails the check.
        renderer.SetMesh("cone");
        auto& item = go.AddComponent<game::CharacterIdleItem>();
        item.Character = &renderer;
        item.IsRandom = c.random;
        world.scene.Awaken(go);
        // No frame has run, so the mesh must be set during the awakening itself.
        EXPECT_EQ(renderer.mesh(), c.shown);
    }
}

}  // namespace
