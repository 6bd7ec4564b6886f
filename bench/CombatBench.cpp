// Cost of one frame of a level in a crowded field: enemies of every kind standing in tight
// formations (neighbours' boxes overlap), none of them killed, and every projectile pool in
// flight: the player's (15 bullets, 8 missiles, 3 pulses, 3 spread shots and the laser) and
// every enemy weapon's, each projectile re-fired as soon as it is spent, and an enemy's shot
// also once it is past the plane, off the field's sides or a screen away from its enemy.
//
// BM_CombatFrame builds the bodies in code, colliders without meshes and no coins, every fifth
// enemy with one weapon firing the shipped enemy bullet: the combat rules, their contacts and
// the callbacks. BM_CombatFrameShippedLooks spawns the shipped templates (with their own
// weapons: bullets, bursts, missiles, beams) and drops coins, so the frame also keeps the
// renderers' visibility and the hit sounds of the health bars. BM_CombatScaling runs the
// code-built field at 50 to 3,200 enemies over a field that grows with them (the same
// density); its ns_per_enemy should not grow with the count.
//
// Counters: enemies_alive and projectiles_in_flight (both averaged over the frames; in flight
// means shown and not yet spent, counted before the keeper re-fires), projectiles (the pools'
// size), colliders, contacts and allocs_per_frame.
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
#include "host/physics/PhysicsWorld.hpp"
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

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Keeps the fight going: fires every spent or hidden projectile again, from the plane or its
// enemy, and keeps every enemy alive.
class FightKeeper : public host::Behaviour {
public:
    static constexpr float kBehindPlane = 12;
    static constexpr float kFieldSide = 14;
    static constexpr float kScreen = 28;  // an enemy's shot is spent this far from its enemy
    static constexpr float kWeave = 6;
    static constexpr float kWeaveRate = 0.02f;  // radians a frame: one sweep in about five seconds
    static constexpr float kEndless = 1e9f;
    struct Pooled {
        host::GameObject* object;
        game::GunType type;
        game::BulletBehaviour* bullet;
    };
    std::vector<Pooled> projectiles;
    std::vector<game::EnemyBase*> enemies;
    std::vector<game::EnemyShoot*> weapons;
    host::Transform* plane = nullptr;
    double aliveSum = 0;
    double inFlightSum = 0;
    std::int64_t frames = 0;

    void Update() override {
        // The plane weaves across the field as a player dodging would, so aimed shots do not
        // all meet in one point.
        plane->SetPosition({0, 0, kWeave * std::sin(static_cast<float>(frame_++) * kWeaveRate)});
        int inFlight = 0;
        for (const Pooled& p : projectiles) {
            if (p.object->activeSelf() && !(p.bullet && p.bullet->Hit)) {
                ++inFlight;
                continue;
            }
            if (p.bullet) p.bullet->StopAllSequences();  // a spent one would hide itself later
            glm::vec3 at = plane->position();
            at.z += random().Range(-6.0f, 6.0f);
            p.object->transform().SetPosition(at);
            p.object->SetActive(true);
            if (p.bullet) {
                p.bullet->Shoot(p.type);
                p.bullet->HitPower = 1;
            }
        }
        for (game::EnemyShoot* weapon : weapons) {
            const host::Transform& ship = *weapon->enemy()->Ship;
            for (game::EnemyBulletBehaviour* shot : weapon->pool()) {
                const glm::vec3 at = shot->transform().position();
                const bool gone = at.x < plane->position().x - kBehindPlane || std::abs(at.z) > kFieldSide ||
                                  glm::distance(at, ship.position()) > kScreen;
                if (shot->gameObject().activeSelf() && !shot->Hit && !gone) {
                    ++inFlight;
                    continue;
                }
                shot->transform().SetPosition(ship.position());
                shot->gameObject().SetActive(true);
                // Aimed across the plane's line, as shots at a plane that moves would be.
                const glm::vec3 aim = plane->position() + glm::vec3(0, 0, random().Range(-7.0f, 7.0f));
                const glm::vec3 toward = aim - ship.position();
                shot->Shoot(glm::length(toward) > 0 ? glm::normalize(toward) : glm::vec3(-1, 0, 0));
            }
        }
        int alive = 0;
        for (game::EnemyBase* enemy : enemies) {
            if (enemy->Destroyed) enemy->Reset();  // none should die: the counter says if one did
            else ++alive;
            enemy->Health = kEndless;
        }
        aliveSum += alive;
        inFlightSum += inFlight;
        ++frames;
    }

    void ResetCounts() {
        aliveSum = inFlightSum = 0;
        frames = 0;
    }
    std::size_t poolSize() const {
        std::size_t n = projectiles.size();
        for (const game::EnemyShoot* weapon : weapons) n += weapon->pool().size();
        return n;
    }

private:
    int frame_ = 0;
};

// Every fifth code-built enemy is armed (40 weapons among 200, more than a screen of a level
// holds), each with this many shots in its pool (the pool doubles the editor's value).
constexpr int kArmedEvery = 5;
constexpr int kEnemyShots = 2;

// The code-built fight keeps only the rules of enemy fire: the shots lose their looks and sound.
void StripLooks(game::EnemyShoot& weapon) {
    for (game::EnemyBulletBehaviour* shot : weapon.pool()) {
        shot->bulletSound = nullptr;
        for (host::Renderer* r : shot->GetComponentsInChildren<host::Renderer>(true)) r->SetEnabled(false);
    }
}

// An enemy of kind T as the templates lay it out: behaviour and rigid body on the root, a
// trigger box on its "Ship" child.
template <class T>
game::EnemyBase& BuildEnemy(host::Scene& scene, host::Transform& wave, const char* name, bool armed) {
    host::GameObject& root = scene.CreateDormant(name, &wave);
    host::GameObject& ship = scene.CreateDormant("Ship", &root.transform());
    auto& box = ship.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.6f, 1, 1.6f};
    root.AddComponent<host::Rigidbody>().isKinematic = true;
    root.AddComponent<game::EnemyKiller>();
    T& enemy = root.AddComponent<T>();
    enemy.Ship = &ship.transform();
    enemy.Health = 6;
    enemy.DestroyScore = 2;
    enemy.CollectableProbability = 30;
    if (armed) {
        auto& weapon = root.AddComponent<game::EnemyShoot>();
        weapon.bullet = host::TemplateRef{"EnemyBullet"};
        weapon.MaxBullets = kEnemyShots / 2;
    }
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

// Enemies stand in formations of two rows of four, 1.4 apart: each box (1.6 wide) overlaps its
// neighbours'. The formations take the cells of a grid over the screen's lanes, three lanes
// across, as far up the field as the count needs for the density of 200 enemies over two
// screens; one kind per formation. A rammer kills any other kind it touches, so the rammers'
// formations take the top cells, above every enemy that moves down the screen.
constexpr int kKinds = 7;
constexpr int kRammerKind = 3;

glm::vec3 FormationPlace(int index, int count) {
    constexpr int kPerFormation = 8;
    constexpr int kLanes = 3;
    constexpr float kSpacing = 1.4f;
    const int formations = (count + kPerFormation - 1) / kPerFormation;
    const int rows = (formations + kLanes - 1) / kLanes;
    const float rowLength = 56.0f * static_cast<float>(count) / 200.0f / static_cast<float>(rows);
    const int slot = index % kPerFormation;
    const int f = index / kPerFormation;
    const int rammersBefore = f / kKinds + (f % kKinds > kRammerKind ? 1 : 0);
    const int formation = f % kKinds == kRammerKind ? formations - 1 - f / kKinds : f - rammersBefore;
    const float x = 4 + static_cast<float>(formation / kLanes) * rowLength;
    const float z = -7 + static_cast<float>(formation % kLanes) * 5.0f;
    return {x + static_cast<float>(slot / 4) * kSpacing, 0, z + static_cast<float>(slot % 4) * kSpacing};
}

Level BuildLevel(bool shippedLooks, int enemyCount = 200) {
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
    for (int i = 0; i < enemyCount; ++i) {
        // One kind per formation: a rammer kills any other kind it touches.
        const std::size_t kind = static_cast<std::size_t>(i / 8 % kKinds);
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
        enemy->transform().SetLocalPosition(FormationPlace(i, enemyCount));
        // Shown again so that every kind takes its place as its start (a turret keeps the
        // place it had when shown).
        enemy->gameObject().SetActive(false);
        enemy->gameObject().SetActive(true);
        enemy->Health = FightKeeper::kEndless;
        enemy->ExplosionTakesHealth = true;  // a spread shot's blast would kill outright
        enemy->Reset();
        // Rammers hold their place in formation: a charge kills every other kind it crosses.
        if (auto* rammer = dynamic_cast<game::RammerEnemy*>(enemy)) rammer->missileTarget = nullptr;
        level.keeper->enemies.push_back(enemy);
    }
    auto keep = [&](host::GameObject& copy, int index, game::GunType type) {
        copy.SetActive(false);
        if (auto* missile = copy.GetComponent<game::MissileBullet>()) missile->Index = index;
        level.keeper->projectiles.push_back({&copy, type, copy.GetComponent<game::BulletBehaviour>()});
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

void RunFrames(benchmark::State& state, bool shippedLooks, int enemyCount = 200) {
    Level level = BuildLevel(shippedLooks, enemyCount);
    level.keeper->ResetCounts();
    const std::size_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        level.engine->Step(1 / 60.0f);
        ++frames;
    }
    const std::size_t allocs = bench::AllocationCount() - before;
    const double counted = static_cast<double>(std::max<std::int64_t>(1, level.keeper->frames));
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["enemies_alive"] = level.keeper->aliveSum / counted;
    state.counters["projectiles_in_flight"] = level.keeper->inFlightSum / counted;
    state.counters["projectiles"] = static_cast<double>(level.keeper->poolSize());
    const host::PhysicsWorld& physics = level.engine->Get<host::PhysicsWorld>();
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
    state.counters["ns_per_enemy"] =
        benchmark::Counter(static_cast<double>(enemyCount) * static_cast<double>(frames) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game::GameDataController::Disconnect();
}
void BM_CombatFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

void BM_CombatFrameShippedLooks(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_CombatFrameShippedLooks)->Unit(benchmark::kMicrosecond);

void BM_CombatScaling(benchmark::State& state) { RunFrames(state, false, static_cast<int>(state.range(0))); }
BENCHMARK(BM_CombatScaling)->Arg(50)->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond);

}  // namespace
