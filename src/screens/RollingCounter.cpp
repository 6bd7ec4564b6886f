/*
 * Moves a displayed number toward a target, one call per frame, and formats it.
 */
#include "screens/RollingCounter.hpp"

#include "run/Utils.hpp"

#include <algorithm>
#include <cstdlib>

namespace game {

RollingCounter::Result RollingCounter::Step(int target, float dt) {
    if (shown == target) {
        timer = 0;
        atStart = shown;
        return Result::Settled;
    }
    // Widened to 64 bits so that the difference of two distant ints can't overflow.
    if (std::abs(static_cast<std::int64_t>(shown) - target) < 4) {
        shown = target;
        return Result::Snapped;
    }
    // With dt 0.375 the factor grows by 0.25 a call: 0 toward 100 shows 25, 62, 90, 100.
    timer += dt / 1.5f;
    const float t = std::clamp(timer, 0.0f, 1.0f);
    const float blended = static_cast<float>(shown) + (static_cast<float>(target) - static_cast<float>(shown)) * t;
    shown = static_cast<int>(blended);  // toward zero
    return Result::Rolled;
}

std::string RollingCounter::Format(std::int64_t value, std::int64_t shortFrom) {
    return value < shortFrom ? std::to_string(value) : Utils::ToKMB(value);
}

}  // namespace game
