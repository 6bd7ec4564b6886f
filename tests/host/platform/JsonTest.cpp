/*
 * Checks the JSON helpers: parsing with logged errors, dumping, single-precision floats and
 * tolerant readers. Parse fills a value, Dump turns one back into text, and the readers take a
 * default that they return for a value they cannot convert.
 */
#include "host/platform/Json.hpp"

#include "host/core/Log.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using host::Json;

TEST(Json, BadTextIsLoggedWithItsSourceAndGivesNull) {
    host::Log log;
    log.Capture();
    // Starts with content, so the null check below shows that a failed parse overwrites the old
    // value.
    Json::Value out = {{"kept", 1}};
    for (const char* text : {"", "{\"M\": 5", "{'M': 5}", "[1, 2,]", "nul"}) {
        SCOPED_TRACE(text);
        log.Clear();
        EXPECT_FALSE(Json::Parse(text, out, log, "Savedata_0"));
        EXPECT_TRUE(out.is_null());
        ASSERT_EQ(log.Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(log.Lines()[0].rfind("Savedata_0: not valid JSON", 0), 0u);
    }
    EXPECT_TRUE(Json::Parse(" {\"TP\": 1.5, \"M\": 2} ", out, log, "Savedata_0"));
    EXPECT_EQ(Json::Dump(out), "{\"TP\":1.5,\"M\":2}");
}

TEST(Json, MemberOrderIsKept) {
    Json::Value record;
    // The names are not in alphabetical order, so an object that sorted its members would fail.
    // Indexing the null value turns it into an object.
    for (const char* name : {"TP", "CAU", "M", "PL", "TKC", "BC", "BD", "P1", "P2", "P3", "P4", "CONS"}) record[name] = 0;
    EXPECT_EQ(Json::Dump(record),
              "{\"TP\":0,\"CAU\":0,\"M\":0,\"PL\":0,\"TKC\":0,\"BC\":0,\"BD\":0,\"P1\":0,\"P2\":0,\"P3\":0,\"P4\":0,"
              "\"CONS\":0}");
}

TEST(Json, FloatsReadBackToTheSameSinglePrecisionValue) {
    host::Log log;
    EXPECT_EQ(Json::Dump(Json::Float(0.1f)), "0.1");
    EXPECT_EQ(Json::Dump(Json::Float(12.9f)), "12.9");
    EXPECT_EQ(Json::Dump(Json::Float(3.0f)), "3.0");
    // JSON has no way to write NaN.
    EXPECT_TRUE(Json::Float(std::numeric_limits<float>::quiet_NaN()).is_null());

    // A sweep over bit patterns from tiny to huge, both signs.
    int checked = 0;
    // Starts at the smallest denormal and stops below 0x7f800000, the bit pattern of infinity.
    // That gives 28688 patterns, each tried with both signs.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00012345u) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            float f;
            std::uint32_t pattern = bits | sign;
            // Copies the bits unchanged; a cast would convert the number instead.
            std::memcpy(&f, &pattern, sizeof f);
            Json::Value parsed;
            ASSERT_TRUE(Json::Parse(Json::Dump(Json::Value{{"TP", Json::Float(f)}}), parsed, log, "sweep"));
            ASSERT_EQ(Json::ToFloat(parsed["TP"]), f) << Json::Dump(Json::Float(f));
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST(Json, NumberReadersConvertAnyNumberAndRejectTheRest) {
    struct Case {
        const char* text;
        std::int32_t int32;
        std::int64_t int64;
        float real;
    };
    // Each reader is given -1 as its default, so -1 in a column means refused. Fractions are cut
    // toward zero: -7.9 reads as -7.
    const Case cases[] = {
        {"12", 12, 12, 12.0f},
        {"-7.9", -7, -7, -7.9f},
        {"2147483648", -1, 2147483648, 2147483648.0f},           // past int32
        {"1e300", -1, -1, -1.0f},                                 // past every type
        {"18446744073709551615", -1, -1, 1.8446744e19f},          // unsigned past int64
        {"\"5\"", -1, -1, -1.0f},                                 // a string is not a number
        {"true", -1, -1, -1.0f},
        {"null", -1, -1, -1.0f},
    };
    host::Log log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json::Value v;
        ASSERT_TRUE(Json::Parse(c.text, v, log, "case"));
        EXPECT_EQ(Json::ToInt32(v, -1), c.int32);
        EXPECT_EQ(Json::ToInt64(v, -1), c.int64);
        EXPECT_EQ(Json::ToFloat(v, -1.0f), c.real);
    }
    Json::Value object = {{"On", true}, {"Name", "CLASSIC"}};
    ASSERT_NE(Json::Member(object, "On"), nullptr);
    EXPECT_TRUE(Json::ToBool(*Json::Member(object, "On")));
    EXPECT_EQ(Json::ToString(*Json::Member(object, "Name")), "CLASSIC");
    EXPECT_EQ(Json::Member(object, "Off"), nullptr);
    // On a value that is not an object, Member gives a null pointer, as it does for a missing
    // name.
    EXPECT_EQ(Json::Member(Json::Value::array({1}), "On"), nullptr);
}

}  // namespace
