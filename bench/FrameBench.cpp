// Frame cost of the engine core: callback dispatch and allocations in a steady state.
#include "AllocationCounter.hpp"
#include "host/core/Behaviour.hpp"
#include "host/core/Engine.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

class Spinner : public host::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += time().deltaTime(); }
};

// A behaviour that overrides nothing the frame dispatches: it must cost nothing.
class Idle : public host::Behaviour {};

void BM_UpdateDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    host::Engine engine;
    engine.log().SetSink(nullptr);
    host::Scene& scene = engine.CreateScene("Bench");
    for (int i = 0; i < count; ++i) {
        auto& go = scene.CreateObject("S");
        go.AddComponent<Spinner>();
        go.AddComponent<Idle>();
    }
    engine.Step(1 / 60.0f);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Step(1 / 60.0f);
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_behaviour"] = ns / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Moves a pooled object on and off, runs a sequence and a fixed step: the churn a level has.
class Churn : public host::Behaviour {
public:
    host::GameObject* pooled = nullptr;
    int frame = 0;
    void Start() override { StartSequence(Loop()); }
    void Update() override {
        ++frame;
        pooled->SetActive(frame % 2 == 0);
        transform().Translate({0.01f, 0, 0});
    }
    void FixedUpdate() override { transform().Rotate({0, 1, 0}); }
    host::Sequence Loop() {
        for (;;) {
            if (frame % 30 == 0) StartSequence(Blink());
            co_await host::NextFrame{};
        }
    }
    host::Sequence Blink() {
        for (int i = 0; i < 10; ++i) co_await host::NextFrame{};
    }
};

void BM_SteadyStateAllocations(benchmark::State& state) {
    host::Engine engine;
    engine.log().SetSink(nullptr);
    host::Scene& scene = engine.CreateScene("Bench");
    for (int i = 0; i < 500; ++i) {
        auto& go = scene.CreateObject("Churn");
        auto& pooled = scene.CreateObject("Pooled", &go.transform());
        pooled.AddComponent<Spinner>();
        go.AddComponent<Churn>().pooled = &pooled;
    }
    for (int i = 0; i < 120; ++i) engine.Step(1 / 60.0f);  // warm up: pools and lists at size
    std::size_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1 / 60.0f);
        ++frames;
    }
    std::size_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyStateAllocations);

}  // namespace
