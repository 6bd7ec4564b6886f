/*
 * Checks how a log filters, stores and prints its lines. A message passes the minimum level first;
 * what remains is either captured, as bare text with a parallel list of levels, or handed to a
 * sink together with its level. The level names are checked by turning them into text and back.
 */
#include "host/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::Log;
using host::LogLevel;

struct FilterCase {
    LogLevel minimum;
    std::vector<std::string> shown;  // of one line written at each level
};

class LogFilter : public ::testing::TestWithParam<FilterCase> {};

// Writes one line at each level, from most to least important. With Warning as the minimum, the
// error and the warning stay and the other two are dropped.
TEST_P(LogFilter, DropsLinesLessImportantThanTheMinimum) {
    Log log;
    log.Capture();
    log.SetMinimumLevel(GetParam().minimum);
    log.Error("an {}", "error");
    log.Warning("a {}", "warning");
    log.Info("an {}", "info");
    log.Debug("a {}", "debug");
    EXPECT_EQ(log.Lines(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, LogFilter,
                         ::testing::Values(FilterCase{LogLevel::Error, {"an error"}},
                                           FilterCase{LogLevel::Warning, {"an error", "a warning"}},
                                           FilterCase{LogLevel::Info, {"an error", "a warning", "an info"}},
                                           FilterCase{LogLevel::Debug, {"an error", "a warning", "an info", "a debug"}}));

// A line written without a level counts as Info. The dropped debug line leaves no entry in either
// list, so text and level keep matching by index.
TEST(LogTest, ShowsInfoAndAboveByDefaultAndKeepsEachLinesLevel) {
    Log log;
    log.Capture();
    log.Debug("hidden");
    log.Write("plain");
    log.Write(LogLevel::Error, "broken");
    log.Warning("odd");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"plain", "broken", "odd"}));
    EXPECT_EQ(log.Levels(), (std::vector<LogLevel>{LogLevel::Info, LogLevel::Error, LogLevel::Warning}));
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(log.Levels().empty());
}

// The sink gets level and text apart, and FormatLine adds the bracketed prefix. The minimum is
// lowered before the last line because Debug is hidden by default.
TEST(LogTest, SinkLinesCarryTheLevel) {
    Log log;
    std::vector<std::string> printed;
    log.SetSink([&](LogLevel level, std::string_view message) { printed.push_back(Log::FormatLine(level, message)); });
    log.Error("Save: {}", "disk full");
    log.Warning("Audio: silent");
    log.Info("Loaded");
    log.SetMinimumLevel(LogLevel::Debug);
    log.Debug("frame {}", 3);
    EXPECT_EQ(printed, (std::vector<std::string>{"[error] Save: disk full", "[warning] Audio: silent", "[info] Loaded",
                                                 "[debug] frame 3"}));
}

// Names must match exactly: capitals, short forms and a trailing space are refused.
TEST(LogTest, LevelNamesReadBackAndOtherWordsAreRefused) {
    for (LogLevel level : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug})
        EXPECT_EQ(host::ParseLogLevel(host::LogLevelName(level)), level) << host::LogLevelName(level);
    for (const char* bad : {"", "Info", "warn", "verbose", "info "}) EXPECT_FALSE(host::ParseLogLevel(bad)) << bad;
}

}  // namespace
