#include "host/core/Random.hpp"
#include "run/Utils.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using game::Utils;

TEST(UtilsTest, ToKMBTable) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1049, "1K"},             // 1.049 shows one decimal: 1.0, and the zero is dropped
        {1050, "1.1K"},           // a half rounds away from zero
        {999'999, "1000K"},       // still thousands: the threshold is on the number, not the result
        {1'000'000, "1M"},
        {1'234'567, "1.23M"},
        {1'235'000, "1.24M"},
        {2'500'000'000, "2.5B"},
        {1'234'567'890, "1.235B"},
        {-999, "-999"},
        {-4200, "-4.2K"},
        {-1050, "-1.1K"},         // away from zero on the negative side too
        {INT64_MIN, "-9223372036.855B"},
    };
    for (const auto& [num, expected] : cases) EXPECT_EQ(Utils::ToKMB(num), expected) << "for " << num;
}

TEST(UtilsTest, FormatTimeWritesTwoDigitHundredths) {
    EXPECT_EQ(Utils::FormatTime(75.5f), "1:15:50");
    EXPECT_EQ(Utils::FormatTime(0), "0:00:00");
    EXPECT_EQ(Utils::FormatTime(5.07f), "0:05:07");
    EXPECT_EQ(Utils::FormatTime(1.23f), "0:01:23");
    EXPECT_EQ(Utils::FormatTime(59.999f), "0:59:99");
    EXPECT_EQ(Utils::FormatTime(3600), "60:00:00");  // minutes are not wrapped into hours
}

TEST(UtilsTest, TimeLeftFormats) {
    EXPECT_EQ(Utils::FormatTimeLeft(3725), "01h 02m");
    EXPECT_EQ(Utils::FormatTimeLeft(125), "02m 05s");
    EXPECT_EQ(Utils::FormatTimeLeft(3599.4), "59m 59s");
    EXPECT_EQ(Utils::FormatTimeLeft(3599.9996), "01h 00m");  // rounded to the millisecond first
    EXPECT_EQ(Utils::FormatTimeLeft(86400 + 65), "01m 05s");  // a whole day and no hours: days hidden
    EXPECT_EQ(Utils::FormatTimeLeftMinutes(3725), "02:05");
    EXPECT_EQ(Utils::FormatTimeLeftMinutes(59.6), "00:59");
    EXPECT_EQ(Utils::FormatTimeLeftFull(3725), "01:02:05");
    EXPECT_EQ(Utils::FormatTimeLeftFull(0), "00:00:00");
}

TEST(UtilsTest, RandomWithExclusionSkipsExcludedAndReachesTheRest) {
    host::Random random(7);
    const std::array<int, 2> exclude{1, 3};
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[Utils::GetRandomWithExclusion(random, 0, 4, exclude)];
    EXPECT_EQ(seen.size(), 3u);
    for (int value : {0, 2, 4}) EXPECT_GT(seen[value], 800) << value;  // about 1000 each
}

TEST(UtilsTest, RandomWithExclusionAtTheEndsOfTheRange) {
    host::Random random(3);
    const std::array<int, 3> exclude{5, 6, 9};
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[Utils::GetRandomWithExclusion(random, 5, 9, exclude)];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[7], 0);
    EXPECT_GT(seen[8], 0);
    // Everything excluded: the start comes back rather than a value past the end.
    const std::array<int, 2> all{2, 3};
    EXPECT_EQ(Utils::GetRandomWithExclusion(random, 2, 3, all), 2);
}

}  // namespace
