// The real game, headless, as the program runs it: the shipped content, the platform's local
// services in a scratch data folder, and the bot playing through the start screen and the map
// into the levels.
//
// BM_GameLaunchFrames times every frame from the start on (the first 900: launch, the
// screens, the tutorial's start), drawn as a window would draw them: max_frame_ms and
// p99_frame_ms are wall time per frame, start_ms the start before the first frame, and
// max_frame_cpu_ms the main thread's own processor time in its costliest frame (what the
// frame costs without the time other threads and programs took the core from it: the music
// is synthesised on a worker thread meanwhile, on the same core when the run is pinned).
// BM_GameSteadyFrame counts the heap allocations of each frame in play, drawing included,
// once the bot flies (allocs_per_frame). BM_HeadlessAutoplay is a headless run as
// `skyrush --headless --autoplay` makes it, undrawn: x_realtime is simulated seconds per
// wall second. BM_GameLevelStart opens every level of the list in turn, from the map, with
// no bot: max_start_ms is the costliest frame of the second after an opening (the level's
// start lies in it), median_start_ms the median of those worst frames over the levels, and
// max_start_cpu_ms the main thread's processor time in the costliest of those frames.
#include "AllocationCounter.hpp"
#include "app/bot/AutoPlayer.hpp"
#include "app/frontend/FrontEnd.hpp"
#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "levels/LevelLoader.hpp"
#include "levels/WaveController.hpp"
#include "run/UIController.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The processor time this thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Game {
    std::filesystem::path folder;
    std::unique_ptr<app::FrontEnd> frontEnd;
    double startMs = 0;

    explicit Game(bool drawEveryFrame, bool withBot = true) {
        folder = std::filesystem::temp_directory_path() / ("skyrush-bench-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        app::FrontEndOptions options;
        options.headless = true;
        options.drawEveryFrame = drawEveryFrame;
        options.dataDir = folder.string();
        options.logLevel = host::LogLevel::Error;
        frontEnd = std::make_unique<app::FrontEnd>(options);
        const auto start = Clock::now();
        std::string error;
        if (!frontEnd->Start(error)) {
            frontEnd.reset();
            return;
        }
        if (withBot) frontEnd->engine().Get<app::AutoPlayer>();
        startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    ~Game() {
        frontEnd.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_GameLaunchFrames(benchmark::State& state) {
    constexpr int kFrames = 900;
    std::vector<double> worst;
    double startMs = 0, p99 = 0, worstCpu = 0;
    for (auto _ : state) {
        Game game(true);
        if (!game.frontEnd) {
            state.SkipWithError("the game did not start");
            return;
        }
        std::vector<double> ms(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            const double cpu = ThreadCpuMs();
            game.frontEnd->StepHeadlessFrame();
            worstCpu = std::max(worstCpu, ThreadCpuMs() - cpu);
            ms[static_cast<std::size_t>(i)] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        std::sort(ms.begin(), ms.end());
        worst.push_back(ms.back());
        p99 = std::max(p99, ms[kFrames * 99 / 100]);
        startMs = std::max(startMs, game.startMs);
    }
    state.counters["max_frame_ms"] = *std::max_element(worst.begin(), worst.end());
    state.counters["p99_frame_ms"] = p99;
    state.counters["start_ms"] = startMs;
    state.counters["max_frame_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_GameLaunchFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameLevelStart(benchmark::State& state) {
    constexpr int kLaunchFrames = 120;  // the game scene is loaded and has started
    constexpr int kFramesAfterOpening = 60;
    std::vector<double> worst;
    double worstCpu = 0;
    for (auto _ : state) {
        Game game(true, false);
        if (!game.frontEnd) {
            state.SkipWithError("the game did not start");
            return;
        }
        for (int i = 0; i < kLaunchFrames; ++i) game.frontEnd->StepHeadlessFrame();
        game::UIController* ui = game::UIController::Instance;
        const game::WaveController* waves = game::WaveController::Instance;
        if (!ui || !waves || waves->Levels.size() < 2) {
            state.SkipWithError("the game scene has no levels");
            return;
        }
        for (int level = 1; level < static_cast<int>(waves->Levels.size()); ++level) {
            ui->OpenLevel(level);
            double slowest = 0;
            for (int i = 0; i < kFramesAfterOpening; ++i) {
                const auto start = Clock::now();
                const double cpu = ThreadCpuMs();
                game.frontEnd->StepHeadlessFrame();
                worstCpu = std::max(worstCpu, ThreadCpuMs() - cpu);
                slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            worst.push_back(slowest);
        }
    }
    std::sort(worst.begin(), worst.end());
    state.counters["max_start_ms"] = worst.back();
    state.counters["median_start_ms"] = worst[worst.size() / 2];
    state.counters["max_start_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_GameLevelStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// The launch's part that grows with the campaign: reading the level list with every level's
// settings (WaveController::Awake), for a list of `levels` entries made of the shipped level
// files in turn. us_per_level is the cost of one more level.
void BM_LevelListRead(benchmark::State& state) {
    const auto levels = static_cast<int>(state.range(0));
    const std::filesystem::path shipped = host::Content::DefaultDirectory() / "levels";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyrush-bench-levels-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "levels");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().extension() == ".json" && entry.path().stem() != "levels") files.push_back(entry.path().stem());
    std::sort(files.begin(), files.end());
    std::string list = "{\"levels\": [";
    for (int i = 0; i < levels; ++i) {
        const std::string name = "level" + std::to_string(i);
        std::filesystem::copy_file(shipped / (files[static_cast<std::size_t>(i) % files.size()] + ".json"),
                                   dir / "levels" / (name + ".json"));
        list += (i ? ", \"" : "\"") + name + "\"";
    }
    std::ofstream(dir / "levels" / "levels.json") << list << "]}";

    host::Engine engine;
    engine.log().SetSink(nullptr);
    host::Content& content = engine.Get<host::Content>();
    content.SetDirectory(dir);
    std::vector<std::string> errors;
    for (auto _ : state) {
        errors.clear();
        std::vector<game::WaveLevel> read = game::LevelLoader::ReadList(content, "levels", errors);
        benchmark::DoNotOptimize(read.data());
    }
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
    state.counters["us_per_level"] = benchmark::Counter(static_cast<double>(state.iterations()) * levels,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelListRead)->Arg(11)->Arg(30)->Arg(90)->Unit(benchmark::kMicrosecond);

void BM_GameSteadyFrame(benchmark::State& state) {
    Game game(true);
    if (!game.frontEnd) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < 1800; ++i) game.frontEnd->StepHeadlessFrame();  // into the first level
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        game.frontEnd->StepHeadlessFrame();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_GameSteadyFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_HeadlessAutoplay(benchmark::State& state) {
    constexpr int kFrames = 6000;
    double wall = 0;
    for (auto _ : state) {
        Game game(false);
        if (!game.frontEnd) {
            state.SkipWithError("the game did not start");
            return;
        }
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) game.frontEnd->StepHeadlessFrame();
        wall += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double simulated = static_cast<double>(state.iterations()) * kFrames * app::FrontEnd::kHeadlessFrameTime;
    state.counters["x_realtime"] = simulated / wall;
    state.counters["frames_per_s"] = static_cast<double>(state.iterations()) * kFrames / wall;
}
BENCHMARK(BM_HeadlessAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
