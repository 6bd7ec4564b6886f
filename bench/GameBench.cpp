// The real game, headless, as the program runs it: the shipped content, the platform's local
// services in a scratch data folder, and the bot playing through the start screen and the map
// into the levels.
//
// BM_GameLaunchFrames times every frame from the start on (the first 900: launch, the
// screens, the tutorial's start), drawn as a window would draw them: max_frame_ms and
// p99_frame_ms are main-thread work per frame, start_ms the start before the first frame.
// BM_GameSteadyFrame counts the heap allocations of each frame in play, drawing included,
// once the bot flies (allocs_per_frame). BM_HeadlessAutoplay is a headless run as
// `skyrush --headless --autoplay` makes it, undrawn: x_realtime is simulated seconds per
// wall second. BM_GameLevelStart opens every level of the list in turn, from the map, with
// no bot: max_start_ms is the costliest frame of the second after an opening (the level's
// start lies in it), median_start_ms the median of those worst frames over the levels.
#include "AllocationCounter.hpp"
#include "app/bot/AutoPlayer.hpp"
#include "app/frontend/FrontEnd.hpp"
#include "host/core/Engine.hpp"
#include "levels/WaveController.hpp"
#include "run/UIController.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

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
    double startMs = 0, p99 = 0;
    for (auto _ : state) {
        Game game(true);
        if (!game.frontEnd) {
            state.SkipWithError("the game did not start");
            return;
        }
        std::vector<double> ms(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            game.frontEnd->StepHeadlessFrame();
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
}
BENCHMARK(BM_GameLaunchFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameLevelStart(benchmark::State& state) {
    constexpr int kLaunchFrames = 120;  // the game scene is loaded and has started
    constexpr int kFramesAfterOpening = 60;
    std::vector<double> worst;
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
                game.frontEnd->StepHeadlessFrame();
                slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            worst.push_back(slowest);
        }
    }
    std::sort(worst.begin(), worst.end());
    state.counters["max_start_ms"] = worst.back();
    state.counters["median_start_ms"] = worst[worst.size() / 2];
}
BENCHMARK(BM_GameLevelStart)->Unit(benchmark::kMillisecond)->Iterations(3);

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
