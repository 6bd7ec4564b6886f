#pragma once
#include "host/platform/Clock.hpp"

#include <cstdint>
#include <string>

namespace host {

// A calendar date and time of day (proleptic Gregorian), without a time zone.
struct DateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ticks = 0;   // 100-nanosecond intervals within the second

    friend bool operator==(const DateTime& a, const DateTime& b) = default;
};

// Dates and times for the game: the local date and time, the UTC offset, and the save-date
// format the stored dates use.
//
// Save-date format: a signed 64-bit integer. Bit 63 marks a local time, bit 62 is clear, and
// bits 0 to 61 hold the UTC instant in ticks since 0001-01-01 (local wall-clock ticks minus the
// UTC offset). A negative instant (possible only in the first hours of year 1) has 2^62 added
// before the mark is set. All values carry the mark, so they order as int64 like their instants.
class DateService {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31 end

    explicit DateService(const Clock& clock) : clock_(&clock) {}

    std::int64_t UtcNowTicks() const { return clock_->UtcNowTicks(); }
    std::int64_t UtcOffsetTicks() const { return clock_->UtcOffsetTicks(UtcNowTicks()); }
    DateTime LocalNow() const { return ToLocal(UtcNowTicks()); }
    DateTime UtcNow() const { return FromTicks(UtcNowTicks()); }
    // The local date and time at a UTC instant.
    DateTime ToLocal(std::int64_t utcTicks) const;
    // The current local date and time in save-date format.
    std::int64_t NowSaveDate() const { return EncodeSaveDate(UtcNowTicks()); }

    static std::int64_t EncodeSaveDate(std::int64_t utcTicks);
    // The UTC instant of a save-date value (the mark bit is ignored).
    static std::int64_t DecodeSaveDate(std::int64_t saveDate);

    static DateTime FromTicks(std::int64_t ticks);
    static std::int64_t ToTicks(const DateTime& date);
    static int DayOfWeek(const DateTime& date);  // 0 Sunday .. 6 Saturday

    // "Tuesday, December 22, 2026" and "11:59:59 PM".
    static std::string LongDate(const DateTime& date);
    static std::string LongTime(const DateTime& date);

private:
    const Clock* clock_;
};

}  // namespace host
