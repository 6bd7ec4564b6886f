/*
 * Returns short text as the caller's own view and longer text as a view of a member string, which
 * the next cut overwrites.
 */
#include "app/render/TextLimit.hpp"

#include "host/core/Log.hpp"
#include "host/core/PrintableText.hpp"

namespace app {

std::string_view TextLimit::Apply(std::string_view text, host::Log& log) {
    if (text.size() <= kMaxBytes) return text;
    // A three-byte character starting at byte 2047 moves the end back from 2048 to 2047, so it is
    // dropped whole.
    std::size_t end = kMaxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a character
    cut_.assign(text.substr(0, end));
    cut_ += "...";
    if (logged_.insert({text.data(), text.size()}).second)
        log.Warning("Text: a text of {} bytes is drawn cut to its first {} (\"{}\")", text.size(), end,
                 host::PrintableText(text, 40));
    return cut_;
}

}  // namespace app
