#include "host/ui/MethodRegistry.hpp"

namespace host {

// Filled by static initialisers before main, read-only afterwards.
std::vector<MethodRegistry::Entry>& MethodRegistry::Table() {
    static std::vector<Entry> table;
    return table;
}

void MethodRegistry::Add(Entry entry) { Table().push_back(std::move(entry)); }

std::string_view MethodRegistry::WithoutNamespace(std::string_view type) {
    std::size_t colons = type.rfind("::");
    return colons == std::string_view::npos ? type : type.substr(colons + 2);
}

const MethodRegistry::Entry* MethodRegistry::Find(std::string_view type, std::string_view method) {
    type = WithoutNamespace(type);
    for (const Entry& e : Table())
        if (e.type == type && e.method == method) return &e;
    return nullptr;
}

}  // namespace host
