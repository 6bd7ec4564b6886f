#pragma once
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// How much a log line matters, most important first. The minimum level of a Log drops every
// line less important than it.
enum class LogLevel { Error, Warning, Info, Debug };

// "error", "warning", "info", "debug".
std::string_view LogLevelName(LogLevel level);
// The level of one of those names; nothing for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

// The engine's diagnostic log: one line per message, each with its level. Lines at or above
// the minimum level (info by default) go to a sink; the default sink writes them to stderr as
// "[warning] message". Tests install a capture that keeps the messages so they can read them
// back.
class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    Log();

    void Write(LogLevel level, std::string_view message);
    // An info line.
    void Write(std::string_view message) { Write(LogLevel::Info, message); }

    template <class... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Error, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Debug, format, std::forward<Args>(args)...);
    }

    // Lines less important than this are dropped before they are formatted.
    void SetMinimumLevel(LogLevel level) { minimum_ = level; }
    LogLevel MinimumLevel() const { return minimum_; }
    bool Shows(LogLevel level) const { return level <= minimum_; }

    // The line a sink prints for a message: "[info] message".
    static std::string FormatLine(LogLevel level, std::string_view message);

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // Keeps every message that passes the minimum level in memory, with its level (and
    // writes it nowhere else): what tests use.
    void Capture();
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<LogLevel>& Levels() const { return levels_; }
    bool Contains(std::string_view fragment) const;
    void Clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    template <class... Args>
    void Emit(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (Shows(level)) Write(level, fmt::format(format, std::forward<Args>(args)...));
    }

    Sink sink_;
    LogLevel minimum_ = LogLevel::Info;
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
};

}  // namespace host
