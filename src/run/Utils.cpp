#include "run/Utils.hpp"

#include "host/core/Random.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// Two digits at least, with the minus sign in front of them: 5 -> "05", -5 -> "-05".
std::string TwoDigits(std::int64_t value) {
    if (value < 0) return fmt::format("-{:02}", -value);
    return fmt::format("{:02}", value);
}

}  // namespace

std::string Utils::ToKMB(std::int64_t num) {
    // The magnitude as unsigned, so the smallest int64 has one too.
    const std::uint64_t size = num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    std::uint64_t divisor = 1;
    int decimals = 0;
    char suffix = 0;
    if (size > 999'999'999) {
        divisor = 1'000'000'000;
        decimals = 3;
        suffix = 'B';
    } else if (size > 999'999) {
        divisor = 1'000'000;
        decimals = 2;
        suffix = 'M';
    } else if (size > 999) {
        divisor = 1'000;
        decimals = 1;
        suffix = 'K';
    } else {
        return fmt::format("{}", num);
    }
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The value in units of its last shown decimal, rounded half away from zero.
    const std::uint64_t unit = divisor / scale;
    const std::uint64_t units = size / unit + (size % unit >= unit / 2 ? 1 : 0);
    std::uint64_t whole = units / scale;
    std::uint64_t fraction = units % scale;
    std::string text = num < 0 ? "-" : "";
    text += fmt::format("{}", whole);
    if (fraction != 0) {
        std::string digits = fmt::format("{:0{}}", fraction, decimals);
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    text += suffix;
    return text;
}

std::string Utils::FormatTime(float time) {
    const auto wholeSeconds = static_cast<std::int64_t>(time);
    const std::int64_t minutes = wholeSeconds / 60;
    const std::int64_t seconds = wholeSeconds % 60;
    // In double: 1.23f × 100 in float falls just short of 123.
    const std::int64_t hundredths = static_cast<std::int64_t>(static_cast<double>(time) * 100) % 100;
    return fmt::format("{}:{}:{}", minutes, TwoDigits(seconds), TwoDigits(hundredths));
}

Utils::TimeParts Utils::SplitTime(double seconds) {
    const double rounded = seconds * 1000 + (seconds >= 0 ? 0.5 : -0.5);
    const auto totalMs = static_cast<std::int64_t>(rounded);  // truncates toward zero
    const std::int64_t totalSeconds = totalMs / 1000;
    TimeParts parts;
    parts.seconds = static_cast<int>(totalSeconds % 60);
    parts.minutes = static_cast<int>(totalSeconds / 60 % 60);
    parts.hours = static_cast<int>(totalSeconds / 3600 % 24);
    parts.days = totalSeconds / 86400;
    return parts;
}

std::string Utils::FormatTimeLeft(double time) {
    const TimeParts t = SplitTime(time);
    if (t.hours > 0) return fmt::format("{}h {}m", TwoDigits(t.hours), TwoDigits(t.minutes));
    return fmt::format("{}m {}s", TwoDigits(t.minutes), TwoDigits(t.seconds));
}

std::string Utils::FormatTimeLeftMinutes(double time) {
    const TimeParts t = SplitTime(time);
    return fmt::format("{}:{}", TwoDigits(t.minutes), TwoDigits(t.seconds));
}

std::string Utils::FormatTimeLeftFull(double time) {
    const TimeParts t = SplitTime(time);
    return fmt::format("{}:{}:{}", TwoDigits(t.hours), TwoDigits(t.minutes), TwoDigits(t.seconds));
}

int Utils::GetRandomWithExclusion(host::Random& random, int start, int end, std::span<const int> exclude) {
    // One draw among the values that remain, then stepped past every excluded value at or
    // below it.
    const int choices = end - start - static_cast<int>(exclude.size()) + 1;
    if (choices < 1) return start;  // nothing left to choose from
    int r = start + random.Range(0, choices);
    for (int excluded : exclude) {
        if (r < excluded) break;
        ++r;
    }
    return r;
}

}  // namespace game
