/*
 * Reads the system's real-time clock and local zone rules and converts both to ticks of 100
 * nanoseconds.
 */
#include "host/platform/SystemClock.hpp"

#include "host/platform/DateService.hpp"

#include <ctime>

namespace host {

std::int64_t SystemClock::UtcNowTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateService::kUnixEpochTicks + static_cast<std::int64_t>(now.tv_sec) * DateService::kTicksPerSecond +
           now.tv_nsec / 100;
}

std::int64_t SystemClock::UtcOffsetTicks(std::int64_t utcTicks) const {
    std::int64_t sinceEpoch = utcTicks - DateService::kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / DateService::kTicksPerSecond;
    // Division rounds toward zero: half a second before the epoch gives 0, and this step makes it
    // second -1.
    if (sinceEpoch % DateService::kTicksPerSecond < 0) --seconds;  // floor
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time the system cannot convert is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateService::kTicksPerSecond;
}

}  // namespace host
