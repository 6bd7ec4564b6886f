/*
 * Checks the conversions between calendar dates, ticks counted from the start of year 1, and the
 * 64-bit form kept in saves. A scripted clock supplies a fixed UTC instant and zone offset, so
 * local and UTC results are exact. The last test reads the real clock under a temporarily changed
 * TZ.
 */
#include "host/platform/DateService.hpp"

#include "host/platform/ScriptedClock.hpp"
#include "host/platform/SystemClock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using host::DateService;
using host::DateTime;
constexpr std::int64_t kHour = 3600 * DateService::kTicksPerSecond;

// A save date is the tick count with the top bit set as a mark, which makes it negative:
// 639335987990000000 - 2^63 = -8584036048864775808. Tick 0 gives the smallest 64-bit value,
// written as a subtraction because its positive part does not fit a signed literal.
TEST(DateService, SaveDateOfKnownInstants) {
    struct Case {
        DateTime utc;
        std::int64_t ticks;
        std::int64_t saveDate;
    };
    const Case cases[] = {
        {{1969, 7, 20, 20, 17, 40}, 621214138600000000, -8602157898254775808},  // before 1970
        {{2026, 12, 23, 4, 59, 59}, 639335987990000000, -8584036048864775808},
        {{1, 1, 1, 0, 0, 0}, 0, std::int64_t(-9223372036854775807 - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(DateService::ToTicks(c.utc), c.ticks);
        EXPECT_EQ(DateService::FromTicks(c.ticks), c.utc);
        EXPECT_EQ(DateService::EncodeSaveDate(c.ticks), c.saveDate);
        EXPECT_EQ(DateService::DecodeSaveDate(c.saveDate), c.ticks);
    }
}

TEST(DateService, NegativeUtcOffsetStoresTheUtcInstantAndShowsLocalTime) {
    // 23:59:59 on Tuesday 22 December 2026 in a zone five hours west of Greenwich.
    host::ScriptedClock clock(639335987990000000, -5 * kHour);
    DateService dates(clock);

    EXPECT_EQ(dates.UtcOffsetTicks(), -5 * kHour);
    EXPECT_EQ(dates.LocalNow(), (DateTime{2026, 12, 22, 23, 59, 59}));
    EXPECT_EQ(dates.UtcNow(), (DateTime{2026, 12, 23, 4, 59, 59}));
    EXPECT_EQ(dates.NowSaveDate(), -8584036048864775808);

    // The save holds UTC, the 23rd; the offset is applied only for showing, which brings back the
    // 22nd.
    DateTime shown = dates.ToLocal(DateService::DecodeSaveDate(dates.NowSaveDate()));
    EXPECT_EQ(DateService::LongDate(shown), "Tuesday, December 22, 2026");
    EXPECT_EQ(DateService::LongTime(shown), "11:59:59 PM");
    // On the 12-hour clock both hour 0 and hour 12 are shown as 12, told apart by AM and PM.
    EXPECT_EQ(DateService::LongTime({2026, 1, 1, 0, 5, 9}), "12:05:09 AM");
    EXPECT_EQ(DateService::LongTime({2026, 1, 1, 12, 0, 0}), "12:00:00 PM");
    EXPECT_EQ(DateService::LongDate({1969, 7, 20}), "Sunday, July 20, 1969");
}

TEST(DateService, InstantBeforeYearOneWrapsAndDecodesBack) {
    // Midnight of 0001-01-01 local time, two hours east: the UTC instant is negative.
    host::ScriptedClock clock(-2 * kHour, 2 * kHour);
    DateService dates(clock);
    EXPECT_EQ(dates.LocalNow(), (DateTime{1, 1, 1, 0, 0, 0}));
    std::int64_t saveDate = dates.NowSaveDate();
    // The wrapped value, 2^62 - 72000000000, lies far above kMaxTicks, so it cannot be mistaken
    // for a date up to year 9999.
    EXPECT_EQ(saveDate, -4611686090427387904);  // (-2 h + 2^62) with the mark bit
    EXPECT_EQ(std::uint64_t(saveDate) >> 62, 2u);  // mark set, bit 62 clear
    EXPECT_EQ(DateService::DecodeSaveDate(saveDate), -2 * kHour);
}

// The mark is the same in all of these, so plain signed comparison keeps their order, even one
// tick apart. Instants before year 1 are outside this rule: wrapped by 2^62, they sort after the
// others.
TEST(DateService, SaveDatesOrderLikeTheirInstants) {
    const std::int64_t instants[] = {0, 621214138600000000, 621214138600000001, 639335987990000000,
                                     DateService::kMaxTicks};
    for (std::size_t i = 1; i < std::size(instants); ++i)
        EXPECT_LT(DateService::EncodeSaveDate(instants[i - 1]), DateService::EncodeSaveDate(instants[i]));
}

TEST(DateService, CalendarRoundTripsThroughLeapDaysAndCenturies) {
    const DateTime dates[] = {{2024, 2, 29, 12, 30, 0, 1234567}, {2000, 2, 29}, {1900, 3, 1}, {1600, 12, 31, 23, 59, 59},
                              {9999, 12, 31, 23, 59, 59, 9999999}};
    for (const DateTime& d : dates) EXPECT_EQ(DateService::FromTicks(DateService::ToTicks(d)), d) << d.year;
    EXPECT_EQ(DateService::ToTicks({9999, 12, 31, 23, 59, 59, 9999999}), DateService::kMaxTicks);
    EXPECT_EQ(DateService::ToTicks({1970, 1, 1}), DateService::kUnixEpochTicks);
    // 1900 is no leap year, so 1 March follows 28 February directly; 2000, in the table above, is
    // one.
    EXPECT_EQ(DateService::ToTicks({1900, 3, 1}) - DateService::ToTicks({1900, 2, 28}), DateService::kTicksPerDay);
}

// Sets TZ for one test and puts the old value back.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer from getenv.
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneOverride() {
        if (had_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            // An unset TZ means the system's zone, while an empty one means UTC, so the two must
            // not be mixed up when restoring.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(SystemClock, ReadsTheMachineClockAndZone) {
    host::SystemClock clock;
    // time() drops the fraction of the second, so the clock should read the same or later; the
    // minute allowed below covers a slow machine.
    std::int64_t before = DateService::kUnixEpochTicks + std::int64_t(std::time(nullptr)) * DateService::kTicksPerSecond;
    std::int64_t now = clock.UtcNowTicks();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + 60 * DateService::kTicksPerSecond);

    {
        ZoneOverride zone("EST5");  // five hours west, no daylight saving
        // The clock was made before TZ changed, so the offset has to be looked up at the call and
        // not kept from construction.
        EXPECT_EQ(clock.UtcOffsetTicks(now), -5 * kHour);
        EXPECT_EQ(clock.UtcOffsetTicks(621214138600000000), -5 * kHour);  // before 1970 too
    }
    ZoneOverride zone("UTC");
    EXPECT_EQ(clock.UtcOffsetTicks(now), 0);
}

}  // namespace
