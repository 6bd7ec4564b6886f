#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace host {
class Random;
}

namespace game {

// Formatting and random helpers for the screens. Static, no instances.
class Utils {
public:
    // A short figure for prices and coin totals: 999, 1K, 1.5K, 1000K, 1.23M, 2.5B, -4.2K.
    // Above 999 the number is shown in thousands with at most one decimal, above 999,999 in
    // millions with at most two, above 999,999,999 in billions with at most three; trailing
    // zeros are dropped, the last decimal is rounded with halves away from zero, the point is
    // always "." and no thousands separator is written. The sign is kept.
    static std::string ToKMB(std::int64_t num);

    // "M:SS:HH": whole minutes, seconds with two digits, hundredths with two digits.
    // 75.5 s gives "1:15:50".
    static std::string FormatTime(float time);

    // "HHh MMm" while the hours part is above 0, else "MMm SSs" (days are not shown).
    static std::string FormatTimeLeft(double time);
    // "MM:SS" with the minutes and seconds parts (hours are not shown).
    static std::string FormatTimeLeftMinutes(double time);
    // "HH:MM:SS" with the hours, minutes and seconds parts.
    static std::string FormatTimeLeftFull(double time);

    // A whole number from start to end (both included) that is not in exclude, each such
    // value equally likely. exclude is sorted ascending and lies within the range.
    static int GetRandomWithExclusion(host::Random& random, int start, int end, std::span<const int> exclude);

    // A span of seconds taken apart as a clock shows it.
    struct TimeParts {
        std::int64_t days = 0;
        int hours = 0;    // -23 to 23
        int minutes = 0;  // -59 to 59
        int seconds = 0;  // -59 to 59
    };
    // Rounded to the nearest millisecond (halves away from zero), then taken apart; a negative
    // span has negative parts.
    static TimeParts SplitTime(double seconds);
};

}  // namespace game
