#pragma once
// The blink of the game's warnings and hit flashes: a timer runs down from 1 and the blink is
// on while sin((1 - timer) × 60) is negative.
#include <cmath>

namespace game {

inline constexpr float kBlinkFrequency = 60;

inline bool BlinkOn(float timer) { return std::sin((1 - timer) * kBlinkFrequency) < 0; }

}  // namespace game
