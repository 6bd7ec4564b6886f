// Costs that happen on events rather than every frame: a durable save, a scene load,
// and mixing a frame's worth of sound.
#include "host/audio/AudioSource.hpp"
#include "host/audio/AudioSystem.hpp"
#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/SqliteKeyValueStore.hpp"
#include "host/platform/SystemClock.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

std::filesystem::path ScratchFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("skyrush-bench-") + name + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// One Save of a record-sized string: the cost every save event pays (durable on return).
// Besides the mean, the counters give the 50th, 95th and 99th percentile of single saves in
// microseconds: a save that now and then waits on the disk shows there. The folder is the
// system's temporary one (TMPDIR chooses another disk).
void BM_DurableSave(benchmark::State& state) {
    auto dir = ScratchFolder("store");
    host::Log log;
    log.SetSink(nullptr);
    host::SystemClock clock;
    {
        host::SqliteKeyValueStore store(dir / "store.db", clock, log);
        const std::string record =
            R"({"TP":1234.5,"CAU":0,"M":4200,"PL":1,"TKC":9000,"BC":3,"BD":0,"P1":1,"P2":0,"P3":0,"P4":0,"CONS":1})";
        int i = 0;
        std::vector<double> micros;
        micros.reserve(1 << 16);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(store.Save("Savedata_0", record + std::to_string(i++ % 10)));
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(micros.begin(), micros.end());
        auto percentile = [&](double p) {
            return micros.empty() ? 0.0 : micros[std::min(micros.size() - 1, static_cast<std::size_t>(p * micros.size()))];
        };
        state.counters["p50_us"] = percentile(0.50);
        state.counters["p95_us"] = percentile(0.95);
        state.counters["p99_us"] = percentile(0.99);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

// Loading a scene of 1,000 objects with renderers from JSON, and unloading it.
void BM_SceneLoad(benchmark::State& state) {
    auto dir = ScratchFolder("content");
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (int i = 0; i < 1000; ++i) {
        objects.push_back({{"name", "Crate" + std::to_string(i)},
                           {"Position", {i % 40, 0, i / 40}},
                           {"components", {{{"type", "MeshRenderer"}, {"Mesh", "box"}, {"Color", "#A0522D"}}}}});
    }
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["crates"]})";
    std::ofstream(dir / "scenes" / "crates.json") << nlohmann::ordered_json{{"objects", objects}}.dump();

    host::Engine engine;
    engine.log().SetSink(nullptr);
    engine.Get<host::Content>().SetDirectory(dir);
    auto& loader = engine.Get<host::SceneLoader>();
    for (auto _ : state) {
        host::Scene* scene = loader.LoadScene(0);
        benchmark::DoNotOptimize(scene);
        if (scene) engine.UnloadScene(*scene);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// Mixing one 60 Hz frame of sound with 16 playing sources.
void BM_AudioMixFrame(benchmark::State& state) {
    host::Engine engine;
    engine.log().SetSink(nullptr);
    auto& audio = engine.Get<host::AudioSystem>();
    host::Scene& scene = engine.CreateScene("Bench");
    for (int i = 0; i < 16; ++i) {
        auto& source = scene.CreateObject("Source").AddComponent<host::AudioSource>();
        source.Clip = i == 0 ? "music_major" : "explosion";
        source.Loop = true;
        source.Pitch = 0.8f + 0.05f * static_cast<float>(i);
        source.Play();
    }
    constexpr int kFrames = 44100 / 60;
    static float buffer[kFrames * 2];
    for (auto _ : state) {
        audio.Render(buffer, kFrames);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_AudioMixFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
