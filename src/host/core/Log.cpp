/*
 * Names the log levels, formats lines and passes each message that clears the minimum level to the
 * current sink, which is stderr by default or memory after Capture.
 */
#include "host/core/Log.hpp"

#include <cstdio>

namespace host {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
        case LogLevel::Debug: return "debug";
    }
    return "info";
}

// Compares against LogLevelName, so both directions share one set of names. The match is exact:
// "Warning" gives nothing.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (LogLevel level : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug})
        if (name == LogLevelName(level)) return level;
    return std::nullopt;
}

std::string Log::FormatLine(LogLevel level, std::string_view message) {
    return fmt::format("[{}] {}", LogLevelName(level), message);
}

Log::Log() {
    sink_ = [](LogLevel level, std::string_view message) {
        const std::string line = FormatLine(level, message);
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
}

void Log::Write(LogLevel level, std::string_view message) {
    // Emit has already tested the level, but direct calls to Write have not. An empty sink drops
    // the message.
    if (Shows(level) && sink_) sink_(level, message);
}

void Log::Capture() {
    // The sink holds this, so the Log must stay at its address while capturing. Both vectors grow
    // together, so Levels()[i] belongs to Lines()[i].
    sink_ = [this](LogLevel level, std::string_view message) {
        lines_.emplace_back(message);
        levels_.push_back(level);
    };
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace host
