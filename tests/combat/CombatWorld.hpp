#pragma once
// A level scene for the enemies and projectiles, built in code: the save record, combo
// counter, score pop-ups and coin spawner (with the shipped coin template), a bare run
// controller for its flags, the plane at the origin with its ship, a camera looking down on
// the play field (world +x up the screen), and a wave controller without levels holding one
// wave that enemies are placed in.
#include "aircraft/Follow.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "combat/EnemyBase.hpp"
#include "host/physics/BoxCollider.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/physics/SphereCollider.hpp"
#include "host/render/Camera.hpp"
#include "levels/WaveController.hpp"
#include "levels/WaveDetails.hpp"
#include "persistence/ConnectedStore.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/ComboController.hpp"
#include "pickups/ObjectSpawner.hpp"
#include "pickups/ScoreEffectController.hpp"
#include "run/UIController.hpp"
#include "support/TestWorld.hpp"

#include <string>

namespace test {

class CombatWorld : public TestWorld {
public:
    explicit CombatWorld(unsigned seed = 12345) : TestWorld(seed), connected(engine) {
        host::GameObject& services = scene.CreateDormant("Services");
        save = &services.AddComponent<game::SaveGame>();
        combo = &services.AddComponent<game::ComboController>();
        effects = &services.AddComponent<game::ScoreEffectController>();
        spawner = &services.AddComponent<game::ObjectSpawner>();
        spawner->Collectable = host::TemplateRef{"DroppedCoin"};
        scene.Awaken(services);

        ui = &Create("Canvas").AddComponent<game::UIController>();

        host::GameObject& plane = scene.CreateDormant("Plane");
        host::GameObject& ship = Create("Ship", &plane.transform());
        player = &plane.AddComponent<game::PlayerRoot>();
        player->Ship = &ship.transform();
        scene.Awaken(plane);

        host::GameObject& cameraObject = Create("Camera");
        cameraObject.transform().SetPosition({6, 30, 0});
        cameraObject.transform().LookAt(glm::vec3(6, 0, 0), glm::vec3(1, 0, 0));
        camera = &cameraObject.AddComponent<host::Camera>();
        host::GameObject& rig = scene.CreateDormant("Rig");
        follow = &rig.AddComponent<game::Follow>();
        follow->MainCamera = camera;
        scene.Awaken(rig);

        host::GameObject& root = scene.CreateDormant("Waves");
        waves = &root.AddComponent<game::WaveController>();
        waves->LevelList.clear();
        host::GameObject& waveObject = scene.CreateDormant("Wave", &root.transform());
        wave = &waveObject.AddComponent<game::WaveDetails>();
        scene.Awaken(root);
        ui->SetPaused(false);
        Step();
        // A started wave that stands still at the controller's origin.
        waves->Speed = 0;
        wave->StartPosition = glm::vec3(0);
        wave->StartWave();
    }

    // An enemy of kind T in the wave at `position`: the root carries the behaviour and a rigid
    // body, its "Ship" child a trigger box of one unit. `configure` sets fields before Awake.
    template <class T, class Configure>
    T& AddEnemy(const std::string& name, glm::vec3 position, float health, Configure configure) {
        host::GameObject& root = scene.CreateDormant(name, &wave->transform());
        root.transform().SetLocalPosition(position);
        host::GameObject& ship = scene.CreateDormant("Ship", &root.transform());
        auto& box = ship.AddComponent<host::BoxCollider>();
        box.isTrigger = true;
        root.AddComponent<host::Rigidbody>().isKinematic = true;
        T& enemy = root.AddComponent<T>();
        enemy.Health = health;
        enemy.Ship = &ship.transform();
        configure(enemy);
        scene.Awaken(root);
        return enemy;
    }
    template <class T = game::EnemyBase>
    T& AddEnemy(const std::string& name, glm::vec3 position, float health) {
        return AddEnemy<T>(name, position, health, [](T&) {});
    }

    static host::Collider& HullOf(const game::EnemyBase& enemy) { return *enemy.Ship->gameObject().GetComponent<host::Collider>(); }
    static bool Shown(const host::GameObject& go) { return go.activeInHierarchy(); }
    int ShownCoins() const {
        int n = 0;
        for (const host::GameObject* coin : spawner->coins()) n += coin->activeInHierarchy() ? 1 : 0;
        return n;
    }

    ConnectedStore connected;
    game::SaveGame* save = nullptr;
    game::ComboController* combo = nullptr;
    game::ScoreEffectController* effects = nullptr;
    game::ObjectSpawner* spawner = nullptr;
    game::UIController* ui = nullptr;
    game::PlayerRoot* player = nullptr;
    host::Camera* camera = nullptr;
    game::Follow* follow = nullptr;
    game::WaveController* waves = nullptr;
    game::WaveDetails* wave = nullptr;
};

}  // namespace test
