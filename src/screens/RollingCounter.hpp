#pragma once
#include <cstdint>
#include <string>

namespace game {

// A coin balance that rolls toward its target: each frame blends from the value shown to the
// target with a factor growing by frame time / 1.5, so it slows as it closes in, and snaps once
// it is within 3. Showing again starts from the last settled value.
struct RollingCounter {
    enum class Result { Settled, Snapped, Rolled };

    int shown = 0;
    int atStart = 0;
    float timer = 0;

    // A new showing: the roll starts again from the last settled value.
    void Restart() {
        timer = 0;
        shown = atStart;
    }
    Result Step(int target, float dt);

    // A plain number below `shortFrom`, else the short K/M/B form.
    static std::string Format(std::int64_t value, std::int64_t shortFrom);
};

}  // namespace game
