/*
 * Checks snapshot names against a fixed set of ASCII characters and builds failed results.
 */
#include "host/platform/SavedGames.hpp"

namespace host {

bool SavedGames::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Explicit ranges keep the locale out of it: "save_1" passes, "save.1" stops at the dot.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) return false;
    }
    return true;
}

SavedGames::Result SavedGames::Failure(int code, std::string message) {
    Result r;
    r.code = code;
    r.message = std::move(message);
    return r;
}

}  // namespace host
