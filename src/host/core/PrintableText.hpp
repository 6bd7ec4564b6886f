#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// Text from outside (a file, a command line) made safe to echo in a message: control bytes
// and bytes that are not UTF-8 are written as \xNN, and text longer than maxBytes is cut
// with "...".
std::string PrintableText(std::string_view text, std::size_t maxBytes = 60);

// True when text is well-formed UTF-8; otherwise false with the offset of the first bad byte.
bool IsUtf8(std::string_view text, std::size_t* badOffset = nullptr);

}  // namespace host
