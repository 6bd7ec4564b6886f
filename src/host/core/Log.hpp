#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The engine's diagnostic log: plain lines, no levels. Lines go to a sink (stderr by
// default); tests install a sink that keeps the lines so they can read them back.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    Log();

    void Write(std::string_view line);

    template <class... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(fmt::format(format, std::forward<Args>(args)...));
    }

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // Keeps every line in memory (in addition to nothing else): what tests use.
    void Capture();
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    Sink sink_;
    std::vector<std::string> lines_;
};

}  // namespace host
