/*
 * Converts between tick counts, calendar fields and a 64-bit save format, and prints dates in
 * English. FromTicks and ToTicks separate whole days from the time within the day and leave the
 * calendar to two helpers that count days from 1970, with kDaysTo1970 bridging the two day counts.
 * Only ToLocal applies the clock's offset.
 */
#include "host/platform/DateService.hpp"

#include <fmt/format.h>

namespace host {

namespace {

constexpr std::int64_t kMarkBit = std::int64_t(1) << 62;  // added to a negative instant
constexpr std::uint64_t kLocalMark = std::uint64_t(1) << 63;
constexpr std::uint64_t kInstantMask = (std::uint64_t(1) << 62) - 1;
constexpr std::int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Plain division rounds toward zero, which would put instants before the epoch in the wrong day:
// FloorDiv(-1, 400) is -1, while -1 / 400 is 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a civil date, and back (era-based Gregorian arithmetic).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March so that a leap day comes last. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    y -= m <= 2;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, DateTime& out) {
    z += 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing: doe 135080 gives (135080 - 92 + 3 - 0) / 365 = 369.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
}

}  // namespace

DateTime DateService::ToLocal(std::int64_t utcTicks) const {
    return FromTicks(utcTicks + clock_->UtcOffsetTicks(utcTicks));
}

// The low 62 bits hold the instant and the top bit is always set, so the result is a negative
// number. An instant of -1 is stored as 2^62 - 1; DecodeSaveDate takes 2^62 off again when the
// value lies above kMaxTicks.
std::int64_t DateService::EncodeSaveDate(std::int64_t utcTicks) {
    if (utcTicks < 0) utcTicks += kMarkBit;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & kInstantMask) | kLocalMark);
}

std::int64_t DateService::DecodeSaveDate(std::int64_t saveDate) {
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(saveDate) & kInstantMask);
    if (ticks > kMaxTicks) ticks -= kMarkBit;  // an instant that was negative when encoded
    return ticks;
}

DateTime DateService::FromTicks(std::int64_t ticks) {
    DateTime out;
    std::int64_t days = FloorDiv(ticks, kTicksPerDay);
    std::int64_t inDay = ticks - days * kTicksPerDay;
    CivilFromDays(days - kDaysTo1970, out);
    std::int64_t seconds = inDay / kTicksPerSecond;
    out.ticks = static_cast<int>(inDay % kTicksPerSecond);
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
    return out;
}

std::int64_t DateService::ToTicks(const DateTime& date) {
    std::int64_t days = DaysFromCivil(date.year, date.month, date.day) + kDaysTo1970;
    return days * kTicksPerDay + ((date.hour * 60LL + date.minute) * 60 + date.second) * kTicksPerSecond +
           date.ticks;
}

int DateService::DayOfWeek(const DateTime& date) {
    std::int64_t days = DaysFromCivil(date.year, date.month, date.day) + kDaysTo1970;
    // The second % 7 keeps the index within 0 to 6 for negative day counts. 1970-01-01 is day
    // 719162, and 719163 % 7 is 4, Thursday.
    return static_cast<int>(((days + 1) % 7 + 7) % 7);  // 0001-01-01 was a Monday
}

std::string DateService::LongDate(const DateTime& date) {
    int dow = DayOfWeek(date);
    // A month outside 1 to 12 is printed as January, which keeps the table index in range.
    int month = date.month >= 1 && date.month <= 12 ? date.month - 1 : 0;
    return fmt::format("{}, {} {}, {}", kDayNames[dow], kMonthNames[month], date.day, date.year);
}

std::string DateService::LongTime(const DateTime& date) {
    // Hours 0 and 12 both print as 12, and 13 prints as 1 PM.
    int hour12 = date.hour % 12 == 0 ? 12 : date.hour % 12;
    return fmt::format("{}:{:02}:{:02} {}", hour12, date.minute, date.second, date.hour < 12 ? "AM" : "PM");
}

}  // namespace host
