/*
 * Tests whether a text looks like a web address by its prefix, length and bytes alone, without
 * splitting it into parts.
 */
#include "host/platform/AppServices.hpp"

#include <cctype>

namespace host {

namespace {

// The prefix must be in lower case, as only the text is lowered. The cast keeps bytes above 0x7f
// from reaching tolower as negative values, which is undefined.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool AppServices::IsWebAddress(std::string_view address) {
    if (address.size() > 2048) return false;
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(address, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    std::string_view rest = address.substr(schemeLength);
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;  // no host
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace host
