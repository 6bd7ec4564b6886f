/*
 * Keeps a table of kinds, each with its asset names, plus one static table filled through
 * RegisterStatic and read through Static.
 */
#include "host/data/AssetCatalog.hpp"

namespace host {

// A declared kind without names still answers true to HasKind.
void AssetCatalog::Declare(std::string_view kind) { kinds_.try_emplace(std::string(kind)); }

void AssetCatalog::Add(std::string_view kind, std::string_view name) {
    auto it = kinds_.try_emplace(std::string(kind)).first;
    it->second.emplace(name);
}

void AssetCatalog::Remove(std::string_view kind) {
    if (auto it = kinds_.find(kind); it != kinds_.end()) kinds_.erase(it);
}

bool AssetCatalog::HasKind(std::string_view kind) const { return kinds_.find(kind) != kinds_.end(); }

bool AssetCatalog::Contains(std::string_view kind, std::string_view name) const {
    auto it = kinds_.find(kind);
    return it != kinds_.end() && it->second.find(name) != it->second.end();
}

// Filled by static initialisers before main and read-only afterwards.
AssetCatalog& AssetCatalog::StaticTable() {
    // Built on first use, so registrations work in whatever order the static initialisers run.
    static AssetCatalog table;
    return table;
}

bool AssetCatalog::RegisterStatic(std::string_view kind, std::string_view name) {
    StaticTable().Add(kind, name);
    // The result lets a static variable's initialiser make the call.
    return true;
}

const AssetCatalog& AssetCatalog::Static() { return StaticTable(); }

}  // namespace host
