/*
 * Turns each analytics event into one JSON line and appends it to the file, opening and closing
 * the file for each event. Failures never reach the caller: the first is logged and the rest are
 * dropped silently.
 */
#include "host/platform/FileAnalytics.hpp"

#include "host/core/Log.hpp"
#include "host/platform/Clock.hpp"
#include "host/platform/DateService.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host {

FileAnalytics::FileAnalytics(std::filesystem::path file, const Clock& clock, Log& log)
    : file_(std::move(file)), clock_(&clock), log_(&log) {}

// A null details value is written as an empty object, so a reader finds an object there when the
// caller passes nothing.
void FileAnalytics::CustomEvent(std::string_view name, const Json::Value& details) {
    DateTime utc = DateService::FromTicks(clock_->UtcNowTicks());
    Json::Value event;
    // 10'000 ticks make a millisecond, so 9'999'999 ticks print as .999 and never round up to the
    // next second.
    event["time"] = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.year, utc.month, utc.day, utc.hour,
                                utc.minute, utc.second, utc.ticks / 10'000);
    event["name"] = std::string(name);
    event["details"] = details.is_null() ? Json::Value::object() : details;
    std::string line = Json::Dump(event) + "\n";

    // One append of the whole line, so lines from a killed run are never interleaved.
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Taken before close, which may overwrite errno.
    int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok && !failureLogged_) {
        failureLogged_ = true;
        log_->Warning("Analytics: cannot write {}: {} (later failures are not logged)", file_.string(),
                   std::strerror(error));
    }
}

}  // namespace host
