#include "host/core/Log.hpp"

#include <cstdio>

namespace host {

Log::Log() {
    sink_ = [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
}

void Log::Write(std::string_view line) {
    if (sink_) sink_(line);
}

void Log::Capture() {
    sink_ = [this](std::string_view line) { lines_.emplace_back(line); };
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace host
