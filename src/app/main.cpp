#include "host/core/Engine.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    int frames = 600;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    }
    host::Engine engine(seed);
    engine.CreateScene("Empty", 0);
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) engine.Step(1.0f / 60.0f);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %d, simulated %.3f s, wall %.3f s\n", frames, engine.time().time(), wall);
    return 0;
}
