/*
 * Turns the server's promotion text into a list of checked entries and an outcome that tells
 * blank, unreadable, disabled and usable documents apart. Read first judges the document as a
 * whole, with early returns, and then walks the array and drops unfit entries one by one, so a
 * faulty entry does not cost the others.
 */
#include "services/PromoDocument.hpp"

#include "host/core/Log.hpp"
#include "host/platform/AppServices.hpp"
#include "host/platform/Json.hpp"

#include <algorithm>

namespace game {

namespace {

// The id as it may be shown in a log line: JSON-quoted, cut short.
std::string Quoted(const host::Json::Value& value) {
    std::string text = host::Json::Dump(value);
    // 117 characters and three dots make 120, so a longer text always comes out at exactly the
    // limit.
    if (text.size() > 120) text = text.substr(0, 117) + "...";
    return text;
}

}  // namespace

bool PromoDocument::IsValidId(std::string_view id) {
    // Single dots are fine but a pair is not: com.a.b passes, a..b fails.
    if (id.empty() || id.size() > kMaxIdLength || id.find("..") != std::string_view::npos) return false;
    // Explicit ranges keep the answer independent of the locale and limited to ASCII; an accented
    // letter in UTF-8 fails on its first byte.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

PromoDocument PromoDocument::Read(std::string_view text, std::string_view ownId, host::Log& log) {
    PromoDocument doc;
    if (text.empty()) {
        doc.outcome = Outcome::Blank;
        return doc;
    }
    host::Json::Value root;
    // Returning here leaves the outcome at its default, Unreadable, and so does the check below.
    if (!host::Json::Parse(text, root, log, "CrossPromo: promotion list")) return doc;
    const host::Json::Value* promos = host::Json::Member(root, "promos");
    // A null pointer means there is no such member, which is an error; a JSON null is a member
    // that was found, and counts as disabled further down.
    if (!promos || !(promos->is_array() || promos->is_null())) {
        log.Warning("CrossPromo: promotion list: \"promos\" is not an array; no promotion this run");
        return doc;
    }
    if (promos->is_null() || promos->empty()) {
        doc.outcome = Outcome::Disabled;
        return doc;
    }
    // Set before the loop, so a list whose entries are all dropped still ends as Entries, with an
    // empty vector.
    doc.outcome = Outcome::Entries;
    std::size_t index = 0;
    for (const host::Json::Value& element : *promos) {
        // Counts dropped elements too, from 0, so a logged number is the element's place in the
        // document.
        const std::size_t at = index++;
        if (!element.is_object()) {
            log.Warning("CrossPromo: entry {} skipped: not an object", at);
            continue;
        }
        const host::Json::Value* id = host::Json::Member(element, "id");
        if (!id || !id->is_string() || !IsValidId(id->get_ref<const std::string&>())) {
            log.Warning("CrossPromo: entry {} skipped: \"id\" {} is not a valid application identifier", at,
                        id ? Quoted(*id) : std::string("is missing and"));
            continue;
        }
        const std::string& name = id->get_ref<const std::string&>();
        if (name == ownId) continue;
        // Only a member that is present can disable an entry; without one the entry stays enabled.
        if (const host::Json::Value* enabled = host::Json::Member(element, "enabled");
            enabled && !host::Json::ToBool(*enabled, true)) {
            log.Info("app {} set disabled, skipping", name);
            continue;
        }
        const host::Json::Value* store = host::Json::Member(element, "storeurl");
        if (!store || !store->is_string() || !host::AppServices::IsWebAddress(store->get_ref<const std::string&>())) {
            log.Warning("CrossPromo: entry {} ({}) skipped: \"storeurl\" is not an http or https address", at, name);
            continue;
        }
        const host::Json::Value* image = host::Json::Member(element, "img");
        if (image && !image->is_string()) {
            log.Warning("CrossPromo: entry {} ({}) skipped: \"img\" is not a string", at, name);
            continue;
        }
        // Compares with kept entries only: an id first listed with a bad storeurl can still be
        // accepted from a later element, while of two good listings the first wins.
        bool repeated = std::any_of(doc.entries.begin(), doc.entries.end(), [&](const Entry& e) { return e.id == name; });
        if (repeated) {
            log.Warning("CrossPromo: entry {} ({}) skipped: the id is listed twice", at, name);
            continue;
        }
        doc.entries.push_back({name, store->get<std::string>(), image ? image->get<std::string>() : std::string()});
    }
    return doc;
}

}  // namespace game
