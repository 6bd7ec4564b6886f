/*
 * Keeps the table that turns a type name and a method name from scene data into a callable entry,
 * and reads the argument text into the value that entry's call takes. Registration adds entries
 * through Add, Find looks them up, and Parse must succeed for the entry's kind before its argument
 * is meaningful.
 */
#include "host/ui/MethodRegistry.hpp"

#include <charconv>
#include <cstdlib>

namespace host {

// Filled by static initialisers before main, read-only afterwards.
std::vector<MethodRegistry::Entry>& MethodRegistry::Table() {
    // Local to the function, so the table is constructed by the first Add, whichever source file's
    // static initialiser runs first.
    static std::vector<Entry> table;
    return table;
}

void MethodRegistry::Add(Entry entry) { Table().push_back(std::move(entry)); }

std::string_view MethodRegistry::WithoutNamespace(std::string_view type) {
    std::size_t colons = type.rfind("::");
    // "host::Popup" becomes "Popup"; a name without colons passes through whole.
    return colons == std::string_view::npos ? type : type.substr(colons + 2);
}

// The first match wins if a pair was registered twice. The pointer goes into the vector, so a
// later Add may invalidate it.
const MethodRegistry::Entry* MethodRegistry::Find(std::string_view type, std::string_view method) {
    type = WithoutNamespace(type);
    for (const Entry& e : Table())
        if (e.type == type && e.method == method) return &e;
    return nullptr;
}

bool MethodArgument::Parse(MethodArgKind kind, std::string_view text) {
    switch (kind) {
        case MethodArgKind::None: return text.empty();
        case MethodArgKind::Int: {
            int v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be the number: "3x", an empty text and a value too large for int
            // all fail.
            if (ec != std::errc() || end != text.data() + text.size()) return false;
            i = v;
            return true;
        }
        case MethodArgKind::Float: {
            // strtof needs a terminating zero, which a string_view does not promise.
            std::string copy(text);
            char* end = nullptr;
            float v = std::strtof(copy.c_str(), &end);
            if (copy.empty() || end != copy.c_str() + copy.size()) return false;
            f = v;
            return true;
        }
        case MethodArgKind::Bool:
            if (text == "true") b = true;
            else if (text == "false") b = false;
            else return false;
            return true;
        case MethodArgKind::String: s = std::string(text); return true;
    }
    return false;
}

}  // namespace host
