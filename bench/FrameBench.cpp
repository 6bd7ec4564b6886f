// Frame cost of the engine core: callback dispatch and allocations in a steady state.
#include "AllocationCounter.hpp"
#include "host/core/Behaviour.hpp"
#include "host/core/Engine.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

class Spinner : public host::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += time().deltaTime(); }
};

// Eight behaviour types with the same small Update, for a frame of mixed types.
template <int N>
class Mixed : public host::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += time().deltaTime() * static_cast<float>(N + 1); }
};

// A behaviour that overrides nothing the frame dispatches: it must cost nothing.
class Idle : public host::Behaviour {};

host::Behaviour& AddMixed(host::GameObject& go, int type) {
    switch (type) {
        case 0: return go.AddComponent<Mixed<0>>();
        case 1: return go.AddComponent<Mixed<1>>();
        case 2: return go.AddComponent<Mixed<2>>();
        case 3: return go.AddComponent<Mixed<3>>();
        case 4: return go.AddComponent<Mixed<4>>();
        case 5: return go.AddComponent<Mixed<5>>();
        case 6: return go.AddComponent<Mixed<6>>();
        default: return go.AddComponent<Mixed<7>>();
    }
}

// Update dispatch of `count` behaviours (each beside one that overrides nothing), of one type
// or of eight types in a seeded random order. The same run times a bare loop of virtual
// Update calls over the same behaviours in the same order: dispatch_ratio is the engine's
// frame against that loop, the engine's own cost on top of the calls it has to make.
void RunDispatch(benchmark::State& state, int types) {
    const int count = static_cast<int>(state.range(0));
    host::Engine engine;
    engine.log().SetSink(nullptr);
    host::Scene& scene = engine.CreateScene("Bench");
    std::mt19937 shuffle(7);
    std::vector<host::Behaviour*> behaviours;
    behaviours.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& go = scene.CreateObject("S");
        const int type = types == 1 ? 0 : static_cast<int>(shuffle() % static_cast<unsigned>(types));
        behaviours.push_back(types == 1 ? &go.AddComponent<Spinner>() : &AddMixed(go, type));
        go.AddComponent<Idle>();
    }
    engine.Step(1 / 60.0f);

    // The baseline, timed in slices between the frames so that both see the same machine.
    auto bareLoop = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (host::Behaviour* b : behaviours) b->Update();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    };
    double frameNs = 0, bareNs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(1 / 60.0f);
        frameNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        bareNs += bareLoop();
        state.ResumeTiming();
        ++frames;
    }
    state.counters["ns_per_behaviour"] = frameNs / static_cast<double>(frames) / count;
    state.counters["bare_ns_per_behaviour"] = bareNs / static_cast<double>(frames) / count;
    state.counters["dispatch_ratio"] = frameNs / bareNs;
}

void BM_UpdateDispatch(benchmark::State& state) { RunDispatch(state, 1); }
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

void BM_UpdateDispatchMixed(benchmark::State& state) { RunDispatch(state, 8); }
BENCHMARK(BM_UpdateDispatchMixed)->Arg(10000);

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
