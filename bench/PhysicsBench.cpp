// Cost of one fixed step with a level's worth of colliders: every one moves every step,
// contacts begin and end all the time.
#include "AllocationCounter.hpp"
#include "host/core/Behaviour.hpp"
#include "host/core/Engine.hpp"
#include "host/physics/BoxCollider.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/physics/SphereCollider.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The play field: 60 units along x (the flight axis) by 30 along z (the lateral axis).
constexpr float kHalfLength = 30;
constexpr float kHalfWidth = 15;
constexpr int kColliders = 2000;

// Flies straight, bouncing off the field's edges, and counts its contacts.
class Drifter : public host::Behaviour {
public:
    glm::vec3 velocity{0};
    float spin = 0;  // degrees per second about y
    long contacts = 0;

    void FixedUpdate() override {
        float dt = time().deltaTime();
        if (velocity != glm::vec3(0)) {
            glm::vec3 p = transform().localPosition() + velocity * dt;  // movers are roots
            if (p.x < -kHalfLength || p.x > kHalfLength) velocity.x = -velocity.x;
            if (p.z < -kHalfWidth || p.z > kHalfWidth) velocity.z = -velocity.z;
            transform().SetLocalPosition(p);
        }
        if (spin != 0) transform().Rotate({0, spin * dt, 0});
    }
    void OnTriggerEnter(host::Collider&) override { ++contacts; }
    void OnTriggerExit(host::Collider&) override { --contacts; }
};

// Bullets (small trigger balls, fast), enemies (a body with two turning trigger boxes) and
// blocks (solid cubes, slow).
void BuildField(host::Engine& engine, host::Scene& scene) {
    host::Random& random = engine.random();
    auto place = [&](host::GameObject& go, float speed) -> Drifter& {
        go.transform().SetPosition({random.Range(-kHalfLength, kHalfLength), 0, random.Range(-kHalfWidth, kHalfWidth)});
        Drifter& d = go.AddComponent<Drifter>();
        glm::vec2 dir = random.insideUnitCircle();
        d.velocity = glm::vec3(dir.x, 0, dir.y) * speed;
        return d;
    };
    int made = 0;
    for (int i = 0; i < 100; ++i, made += 2) {
        host::GameObject& enemy = scene.CreateObject("Enemy");
        enemy.AddComponent<host::Rigidbody>().isKinematic = true;
        place(enemy, 3);
        for (int part = 0; part < 2; ++part) {
            host::GameObject& hull = scene.CreateObject("Hull", &enemy.transform());
            hull.transform().SetLocalPosition({part == 0 ? -0.6f : 0.6f, 0, 0});
            auto& box = hull.AddComponent<host::BoxCollider>();
            box.size = {1.2f, 0.8f, 0.8f};
            box.isTrigger = true;
            hull.AddComponent<Drifter>().spin = 90;
        }
    }
    for (int i = 0; i < 100; ++i, ++made) {
        host::GameObject& block = scene.CreateObject("Block");
        block.AddComponent<host::BoxCollider>().size = {1.5f, 1.5f, 1.5f};
        place(block, 1);
    }
    for (; made < kColliders; ++made) {
        host::GameObject& bullet = scene.CreateObject("Bullet");
        auto& ball = bullet.AddComponent<host::SphereCollider>();
        ball.radius = random.Range(0.15f, 0.4f);
        ball.isTrigger = true;
        place(bullet, random.Range(5.0f, 15.0f));
    }
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    host::Engine engine(7);
    engine.log().SetSink(nullptr);
    host::Scene& scene = engine.CreateScene("Bench");
    BuildField(engine, scene);
    const float fixed = engine.time().fixedDeltaTime();
    for (int i = 0; i < 100; ++i) engine.Step(fixed);  // warm up: lists and pair buffers at size
    host::PhysicsWorld& physics = engine.Get<host::PhysicsWorld>();

    std::size_t allocationsBefore = bench::AllocationCount();
    double contacts = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        engine.Step(fixed);  // exactly one fixed step: FixedUpdate moves all, then contacts
        contacts += static_cast<double>(physics.contactCount());
        ++steps;
    }
    std::size_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["contacts"] = contacts / static_cast<double>(steps);
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// The contact pass alone: the same field, moved outside the timing.
void BM_PhysicsContactsOnly(benchmark::State& state) {
    host::Engine engine(7);
    engine.log().SetSink(nullptr);
    host::Scene& scene = engine.CreateScene("Bench");
    BuildField(engine, scene);
    const float fixed = engine.time().fixedDeltaTime();
    for (int i = 0; i < 100; ++i) engine.Step(fixed);
    host::PhysicsWorld& physics = engine.Get<host::PhysicsWorld>();
    std::vector<Drifter*> drifters = scene.FindObjectsOfType<Drifter>();
    for (auto _ : state) {
        state.PauseTiming();
        for (Drifter* d : drifters) d->FixedUpdate();
        state.ResumeTiming();
        physics.AfterFixedStep();
    }
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
}
BENCHMARK(BM_PhysicsContactsOnly)->Unit(benchmark::kMicrosecond);

// A ray across the whole field, as a laser casts once per frame.
void BM_PhysicsRaycast(benchmark::State& state) {
    host::Engine engine(7);
    engine.log().SetSink(nullptr);
    host::Scene& scene = engine.CreateScene("Bench");
    BuildField(engine, scene);
    engine.Step(engine.time().fixedDeltaTime());
    host::PhysicsWorld& physics = engine.Get<host::PhysicsWorld>();
    host::RaycastHit hit;
    float z = -kHalfWidth;
    for (auto _ : state) {
        z = z >= kHalfWidth ? -kHalfWidth : z + 0.37f;
        benchmark::DoNotOptimize(physics.Raycast({-kHalfLength, 0, z}, {1, 0, 0}, 2 * kHalfLength, hit));
    }
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
