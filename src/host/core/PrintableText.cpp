/*
 * Checks text for UTF-8 and turns it into a bounded, printable form. Both public functions step
 * through the text one sequence at a time and share Utf8Length for bytes from 0x80 up.
 */
#include "host/core/PrintableText.hpp"

#include <fmt/format.h>

namespace host {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // This bound comes first so that the reads of following bytes stay inside the text.
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if (lead == 0xE0 && byte(i + 1) < 0xA0) return 0;
    if (lead == 0xED && byte(i + 1) >= 0xA0) return 0;
    // A smaller second byte would encode a code point below U+10000, which fits in three bytes.
    if (lead == 0xF0 && byte(i + 1) < 0x90) return 0;
    if (lead == 0xF4 && byte(i + 1) >= 0x90) return 0;
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text, std::size_t* badOffset) {
    for (std::size_t i = 0; i < text.size();) {
        // ASCII is handled here because Utf8Length returns 0 for it.
        std::size_t n = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8Length(text, i);
        if (n == 0) {
            if (badOffset) *badOffset = i;
            return false;
        }
        i += n;
    }
    return true;
}

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t i = 0;
    // The limit counts output bytes and is tested before each append, so the result can pass it:
    // at 59 of 60 bytes, an escape makes 63 and "..." makes 66.
    while (i < text.size() && out.size() < maxBytes) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only one byte is consumed, so reading resumes at the very next one. A newline comes
            // out as \x0A.
            out += fmt::format("\\x{:02X}", c);
            ++i;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace host
