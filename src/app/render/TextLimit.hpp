#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace host {
class Log;
}

namespace app {

// Keeps drawn text to a size the layout handles in a frame: a longer text (a broken
// translation of megabytes, say) is drawn cut at a character boundary with "..." after it,
// and logged once.
class TextLimit {
public:
    static constexpr std::size_t kMaxBytes = 2048;

    // The text itself when short enough, otherwise the cut copy (valid until the next call).
    std::string_view Apply(std::string_view text, host::Log& log);

private:
    std::string cut_;
    // Texts already logged, by where they live and their length.
    std::set<std::pair<const void*, std::size_t>> logged_;
};

}  // namespace app
