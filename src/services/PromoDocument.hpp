#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Log;
}

namespace game {

// The cross-promotion server's list of promoted apps, read from its JSON text:
// {"promos": [{"id": "...", "storeurl": "https://...", "img": "https://...", "enabled": true}, ...]}.
// Read never throws and takes any text. An entry is kept only when it is an object, its "id"
// is a valid application identifier (IsValidId) other than the app's own, its "storeurl" is
// an http or https address and its "img", when present, is a string; "enabled": false and
// repeated ids are left out too. Every entry left out is logged with the reason.
class PromoDocument {
public:
    enum class Outcome {
        Blank,       // empty text: nothing to promote, and nothing wrong
        Unreadable,  // not JSON, or not an object whose "promos" is an array or null
        Disabled,    // "promos" is null or an empty array
        Entries,     // the kept entries (possibly none)
    };
    struct Entry {
        std::string id;
        std::string storeUrl;
        std::string image;  // the picture's address; empty when the document gives none
    };

    Outcome outcome = Outcome::Unreadable;
    std::vector<Entry> entries;

    static PromoDocument Read(std::string_view text, std::string_view ownId, host::Log& log);

    // 1 to 100 characters of A-Z, a-z, 0-9, '.', '_' and '-', without "..": safe as part of a
    // key or a file name.
    static bool IsValidId(std::string_view id);
    static constexpr std::size_t kMaxIdLength = 100;
};

}  // namespace game
