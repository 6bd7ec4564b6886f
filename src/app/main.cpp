// The skyrush program: for now the headless runner that steps an empty scene.
#include "host/core/Engine.hpp"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Skyrush"};
    bool headless = false;
    int frames = 600;
    unsigned seed = 1;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Frames to run")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random source");
    CLI11_PARSE(app, argc, argv);

    host::Engine engine(seed);
    engine.CreateScene("Empty", 0);
    const float frameTime = 1.0f / 60.0f;
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) engine.Step(frameTime);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %d, simulated %.3f s, wall %.3f s\n", frames, engine.time().time(), wall);
    return 0;
}
