#pragma once
// A tile path built in code: tiles of one unit on the ground layer, a rolling block with its
// four pivots, its effects and the run controller, on a 1080x1920 screen.
#include "host/physics/BoxCollider.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/render/MeshRenderer.hpp"
#include "persistence/ConnectedStore.hpp"
#include "support/UiWorld.hpp"
#include "tilepath/DirectionSwitchEffect.hpp"
#include "tilepath/PathRunController.hpp"
#include "tilepath/Player.hpp"
#include "tilepath/Tile.hpp"
#include "tilepath/TrailEffect.hpp"

#include <glm/vec2.hpp>

#include <utility>
#include <vector>

namespace test {

class PathWorld : public UiWorld {
public:
    static constexpr int kGround = 11;
    static constexpr int kWorld = 10;

    PathWorld() : store(engine) {}

    // A tile at (x, z): a Tile with the ground collider on a child, as the shipped path has.
    host::GameObject& AddTile(int x, int z, bool marker = true) {
        host::GameObject& tile = Create("T" + std::to_string(tiles++));
        tile.transform().SetPosition({static_cast<float>(x), 0, static_cast<float>(z)});
        if (marker) tile.AddComponent<game::Tile>();
        host::GameObject& ground = Create("Ground", &tile.transform());
        ground.SetLayer(kGround);
        ground.transform().SetLocalPosition({0, 0.05f, 0});
        ground.AddComponent<host::BoxCollider>().size = {1, 0.5f, 1};
        return tile;
    }
    void AddRow(int fromX, int toX, int z = 0) {
        for (int x = fromX; x >= toX; --x) AddTile(x, z);
    }

    // The block at (x, 0.8, z) with its pivots; started by the first Step.
    game::Player& AddPlayer(float x = 0, float z = 0) {
        host::GameObject& base = Create("PlayerBase");
        base.transform().SetPosition({x, 0.8f, z});
        host::GameObject& block = Create("Player", &base.transform());
        block.SetTag("Player");
        block.SetLayer(kWorld);
        block.AddComponent<host::MeshRenderer>();
        block.AddComponent<host::BoxCollider>().isTrigger = true;
        auto& body = block.AddComponent<host::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = true;
        block.AddComponent<game::DirectionSwitchEffect>();
        block.AddComponent<game::TrailEffect>();
        game::Player& player = block.AddComponent<game::Player>();
        const glm::vec3 start[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, -0.5f, -0.5f}, {0, -0.5f, 0.5f}};
        const glm::vec3 around[4] = {{0, 0, 90}, {0, 0, -90}, {-90, 0, 0}, {90, 0, 0}};
        const glm::vec3 move[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
        player.Pivots.resize(4);
        for (int i = 0; i < 4; ++i) {
            host::GameObject& pivot = Create("Pivot" + std::to_string(i), &base.transform());
            pivot.transform().SetLocalPosition(start[i]);
            player.Pivots[i] = {&pivot.transform(), around[i], move[i], start[i]};
        }
        player.DropMask = 1u << kGround;
        host::GameObject& canvas = Create("PathCanvas");
        run = &canvas.AddComponent<game::PathRunController>();
        run->Player = &player;
        player.Controller = run;
        return player;
    }

    // A tap low on the screen, over no interface element.
    void TapScreen(glm::vec2 p = {540, 700}) { Tap(p); }
    // Down this frame, without stepping: the next Step sees the press.
    void Press(glm::vec2 p = {540, 700}) { Down(p); }

    // Steps until the block has finished `rolls` more rolls (or the frame budget runs out).
    void Rolls(game::Player& player, int rolls, int budget = 2000) {
        const int goal = player.StepCounter + rolls;
        for (int i = 0; i < budget && player.StepCounter < goal && !player.Dropped && !player.Reviving; ++i) Step();
    }

    ConnectedStore store;
    game::PathRunController* run = nullptr;
    int tiles = 0;
};

}  // namespace test
