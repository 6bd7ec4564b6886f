#pragma once
#include "host/platform/Analytics.hpp"

#include <filesystem>

namespace host {

class Clock;
class Log;

// Appends each event as one JSON line to a file:
//   {"time":"2026-12-22T23:59:59.000Z","name":"START 1","details":{}}
// A failed write is logged (the first one only: a full disk would otherwise flood the log).
class FileAnalytics final : public Analytics {
public:
    FileAnalytics(std::filesystem::path file, const Clock& clock, Log& log);
    void CustomEvent(std::string_view name, const Json::Value& details = Json::Value::object()) override;

private:
    std::filesystem::path file_;
    const Clock* clock_;
    Log* log_;
    bool failureLogged_ = false;
};

}  // namespace host
