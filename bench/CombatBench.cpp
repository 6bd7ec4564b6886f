// Cost of one frame of a level: 200 enemies of every kind in a shown wave, every pool of the
// player's projectiles in flight (15 bullets, 8 missiles, 3 pulses, 3 spread shots and the
// laser), and every enemy weapon's pool in flight too, each projectile re-fired as soon as it
// is spent. The enemies stand over two screens of the field; those killed come back once a
// second, as waves restarting would bring them.
//
// BM_CombatFrame builds the bodies in code, colliders without meshes and no coins, each enemy
// with one weapon firing the shipped enemy bullet: the combat rules, their contacts and the
// callbacks. BM_CombatFrameShippedLooks spawns the shipped templates (with their own weapons:
// bullets, bursts, missiles, beams) and drops coins, so the frame also keeps the renderers'
// visibility and the hit sounds of the health bars.
#include "AllocationCounter.hpp"
#include "aircraft/Follow.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "combat/BasicBullet.hpp"
#include "combat/BulletBehaviour.hpp"
#include "combat/DiagonalEnemy.hpp"
#include "combat/EnemyBase.hpp"
#include "combat/EnemyBulletBehaviour.hpp"
#include "combat/EnemyKiller.hpp"
#include "combat/EnemyShoot.hpp"
#include "combat/ExplosionKiller.hpp"
#include "combat/LaserBullet.hpp"
#include "combat/MissileBullet.hpp"
#include "combat/MovingEnemy.hpp"
#include "combat/PulseBullet.hpp"
#include "combat/RammerEnemy.hpp"
#include "combat/ThreeSixtyEnemy.hpp"
#include "host/math/Math.hpp"
#include "host/physics/BoxCollider.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/physics/SphereCollider.hpp"
#include "host/core/Engine.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Scene.hpp"
#include "host/data/Content.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/render/Camera.hpp"
#include "host/render/Renderer.hpp"
#include "levels/WaveController.hpp"
#include "levels/WaveDetails.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/ComboController.hpp"
#include "pickups/ObjectSpawner.hpp"
#include "pickups/ScoreEffectController.hpp"
#include "run/UIController.hpp"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Keeps the fight going: fires every hidden projectile again from the plane and brings dead
// enemies back.
class FightKeeper : public host::Behaviour {
public:
    static constexpr float kBehindPlane = 12;
    static constexpr float kFieldSide = 14;
    static constexpr float kWeave = 6;
    static constexpr float kWeaveRate = 0.02f;  // radians a frame: one sweep in about five seconds
    struct Pooled {
        host::GameObject* object;
        game::GunType type;
    };
    std::vector<Pooled> projectiles;
    std::vector<game::EnemyBase*> enemies;
    std::vector<game::EnemyShoot*> weapons;
    host::Transform* plane = nullptr;

    void Update() override {
        // The plane weaves across the field as a player dodging would, so aimed shots do not
        // all meet in one point.
        plane->SetPosition({0, 0, kWeave * std::sin(static_cast<float>(frame_) * kWeaveRate)});
        for (const Pooled& p : projectiles) {
            if (p.object->activeSelf()) continue;
            glm::vec3 at = plane->position();
            at.z += random().Range(-6.0f, 6.0f);
            p.object->transform().SetPosition(at);
            p.object->SetActive(true);
            if (auto* bullet = p.object->GetComponent<game::BulletBehaviour>()) {
                bullet->Shoot(p.type);
                bullet->HitPower = 1;
            }
        }
        // Enemy fire: every spent or hidden shot, and every one that has left the field past its
        // bottom or its sides, leaves its owner again.
        for (game::EnemyShoot* weapon : weapons) {
            if (weapon->enemy()->Destroyed) continue;  // a dead enemy's weapon is silent
            const host::Transform& ship = *weapon->enemy()->Ship;
            for (game::EnemyBulletBehaviour* shot : weapon->pool()) {
                const glm::vec3 at = shot->transform().position();
                const bool gone = at.x < plane->position().x - kBehindPlane || std::abs(at.z) > kFieldSide;
                if (shot->gameObject().activeSelf() && !shot->Hit && !gone) continue;
                shot->transform().SetPosition(ship.position());
                shot->gameObject().SetActive(true);
                // Aimed across the plane's line, as shots at a plane that moves would be.
                const glm::vec3 aim = plane->position() + glm::vec3(0, 0, random().Range(-7.0f, 7.0f));
                const glm::vec3 toward = aim - ship.position();
                shot->Shoot(glm::length(toward) > 0 ? glm::normalize(toward) : glm::vec3(-1, 0, 0));
            }
        }
        if (++frame_ % 60 != 0) return;
        for (game::EnemyBase* enemy : enemies)
            if (enemy->Destroyed) enemy->Reset();
    }

private:
    int frame_ = 0;
};

// An enemy of kind T as the templates lay it out: behaviour and rigid body on the root, a
// trigger box on its "Ship" child.
// Every fifth code-built enemy is armed (40 weapons, more than a screen of a level holds), each
// with this many shots in its pool (the pool doubles the editor's value).
constexpr int kArmedEvery = 5;
constexpr int kEnemyShots = 2;

// The code-built fight keeps only the rules of enemy fire: the shots lose their looks and sound.
void StripLooks(game::EnemyShoot& weapon) {
    for (game::EnemyBulletBehaviour* shot : weapon.pool()) {
        shot->bulletSound = nullptr;
        for (host::Renderer* r : shot->GetComponentsInChildren<host::Renderer>(true)) r->SetEnabled(false);
    }
}

template <class T>
game::EnemyBase& BuildEnemy(host::Scene& scene, host::Transform& wave, const char* name, bool armed) {
    host::GameObject& root = scene.CreateDormant(name, &wave);
    host::GameObject& ship = scene.CreateDormant("Ship", &root.transform());
    auto& box = ship.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.6f, 1, 1.6f};
    root.AddComponent<host::Rigidbody>().isKinematic = true;
    root.AddComponent<game::EnemyKiller>();
    if (armed) {
        auto& weapon = root.AddComponent<game::EnemyShoot>();
        weapon.bullet = host::TemplateRef{"EnemyBullet"};
        weapon.MaxBullets = kEnemyShots / 2;
    }
    T& enemy = root.AddComponent<T>();
    enemy.Ship = &ship.transform();
    enemy.Health = 6;
    enemy.DestroyScore = 2;
    enemy.CollectableProbability = 30;
    if constexpr (std::is_same_v<T, game::MovingEnemy>) root.transform().SetLocalRotation(host::math::Euler(0, 90, 0));
    scene.Awaken(root);
    return enemy;
}

template <class T>
host::GameObject& BuildProjectile(host::Scene& scene, float radius) {
    host::GameObject& go = scene.CreateDormant("Projectile");
    go.transform().SetLocalRotation(host::math::Euler(0, -90, 0));
    auto& sphere = go.AddComponent<host::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = radius;
    go.AddComponent<T>();
    scene.Awaken(go);
    go.SetActive(false);
    return go;
}

struct Level {
    std::unique_ptr<host::Engine> engine;
    FightKeeper* keeper = nullptr;
};

Level BuildLevel(bool shippedLooks) {
    Level level;
    level.engine = std::make_unique<host::Engine>(7);
    host::Engine& engine = *level.engine;
    engine.log().SetSink(nullptr);
    host::Platform& platform = engine.Get<host::Platform>();
    platform.Install(std::make_unique<host::ScriptedKeyValueStore>(engine.log()));
    game::GameDataController::Connect(platform);
    host::Scene& scene = engine.CreateScene("Bench");
    host::Content& content = engine.Get<host::Content>();

    host::GameObject& services = scene.CreateDormant("Services");
    services.AddComponent<game::SaveGame>();
    services.AddComponent<game::ComboController>();
    services.AddComponent<game::ScoreEffectController>();
    // Coins are drawn things: only the shipped looks drop them.
    if (shippedLooks) services.AddComponent<game::ObjectSpawner>().Collectable = host::TemplateRef{"DroppedCoin"};
    scene.Awaken(services);
    game::UIController& ui = scene.CreateObject("Canvas").AddComponent<game::UIController>();

    host::GameObject& planeRoot = scene.CreateDormant("Plane");
    host::GameObject& ship = scene.CreateObject("Ship", &planeRoot.transform());
    planeRoot.AddComponent<game::PlayerRoot>().Ship = &ship.transform();
    scene.Awaken(planeRoot);

    host::GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.transform().SetPosition({8, 30, 0});
    cameraObject.transform().LookAt(glm::vec3(8, 0, 0), glm::vec3(1, 0, 0));
    host::GameObject& rig = scene.CreateDormant("Rig");
    rig.AddComponent<game::Follow>().MainCamera = &cameraObject.AddComponent<host::Camera>();
    scene.Awaken(rig);

    host::GameObject& root = scene.CreateDormant("Waves");
    game::WaveController& waves = root.AddComponent<game::WaveController>();
    waves.LevelList.clear();
    host::GameObject& waveObject = scene.CreateDormant("Wave", &root.transform());
    game::WaveDetails& wave = waveObject.AddComponent<game::WaveDetails>();
    scene.Awaken(root);
    ui.SetPaused(false);
    engine.Step(1 / 60.0f);
    waves.Speed = 0;
    wave.StartPosition = glm::vec3(0);
    wave.StartWave();

    level.keeper = &scene.CreateObject("Keeper").AddComponent<FightKeeper>();
    level.keeper->plane = &ship.transform();
    const std::array<const char*, 7> kinds{"BasicDrone", "BasicHeavy", "BasicMover", "Rammer",
                                           "DiagonalSpinner", "Turret360", "SideCannon"};
    // The layout has its own random source, so the weapons' cooldown draws do not move it.
    host::Random random(7);
    for (int i = 0; i < 200; ++i) {
        const std::size_t kind = static_cast<std::size_t>(i) % kinds.size();
        game::EnemyBase* enemy = nullptr;
        if (shippedLooks) {
            enemy = content.Spawn(kinds[kind], scene, &wave.transform())->GetComponent<game::EnemyBase>();
        } else {
            host::Transform& w = wave.transform();
            const bool armed = i % kArmedEvery == 0;
            switch (kind) {
                case 2: enemy = &BuildEnemy<game::MovingEnemy>(scene, w, kinds[kind], armed); break;
                case 3: enemy = &BuildEnemy<game::RammerEnemy>(scene, w, kinds[kind], armed); break;
                case 4: enemy = &BuildEnemy<game::DiagonalEnemy>(scene, w, kinds[kind], armed); break;
                case 5: enemy = &BuildEnemy<game::ThreeSixtyEnemy>(scene, w, kinds[kind], armed); break;
                default: enemy = &BuildEnemy<game::EnemyBase>(scene, w, kinds[kind], armed); break;
            }
        }
        enemy->transform().SetLocalPosition({random.Range(4.0f, 60.0f), 0, random.Range(-7.0f, 7.0f)});
        enemy->Reset();
        level.keeper->enemies.push_back(enemy);
    }
    auto keep = [&](host::GameObject& copy, int index, game::GunType type) {
        copy.SetActive(false);
        if (auto* missile = copy.GetComponent<game::MissileBullet>()) missile->Index = index;
        level.keeper->projectiles.push_back({&copy, type});
    };
    auto pool = [&](const char* name, int count, game::GunType type, host::GameObject& (*build)(host::Scene&, float)) {
        for (int i = 0; i < count; ++i) keep(shippedLooks ? *content.Spawn(name, scene, nullptr) : build(scene, 0.4f), i, type);
    };
    pool("PlayerBullet", 15, game::GunType::Automatic, &BuildProjectile<game::BasicBullet>);
    pool("PlayerMissile", 8, game::GunType::Missile, &BuildProjectile<game::MissileBullet>);
    pool("PulseWave", 3, game::GunType::Sweep, &BuildProjectile<game::PulseBullet>);
    pool("SpreadShot", 3, game::GunType::Explosion, &BuildProjectile<game::ExplosionKiller>);
    pool("LaserBeam", 1, game::GunType::Laser, &BuildProjectile<game::LaserBullet>);
    level.keeper->weapons = engine.FindObjectsOfType<game::EnemyShoot>(true);
    if (!shippedLooks)
        for (game::EnemyShoot* weapon : level.keeper->weapons) StripLooks(*weapon);
    for (int i = 0; i < 180; ++i) engine.Step(1 / 60.0f);  // warm up: lists and pools at size
    return level;
}

void RunFrames(benchmark::State& state, bool shippedLooks) {
    Level level = BuildLevel(shippedLooks);
    const std::size_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        level.engine->Step(1 / 60.0f);
        ++frames;
    }
    const std::size_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    game::GameDataController::Disconnect();
}
void BM_CombatFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

void BM_CombatFrameShippedLooks(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_CombatFrameShippedLooks)->Unit(benchmark::kMicrosecond);

}  // namespace
