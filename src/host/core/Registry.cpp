/*
 * Keeps the table of component types and builds components from it by name, handing each to
 * GameObject::AddComponent with its recorded callbacks.
 */
#include "host/core/Registry.hpp"

#include <algorithm>

namespace host {

// The table of registered types is filled by static initialisers before main and read-only
// afterwards.
std::vector<ComponentRegistry::Entry>& ComponentRegistry::Table() {
    // Built on first use, so a registration from any source file finds it ready, whatever order
    // the static initialisers run in.
    static std::vector<Entry> table;
    return table;
}

void ComponentRegistry::Add(Entry entry) { Table().push_back(std::move(entry)); }

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    // With duplicate names, the entry registered first wins.
    for (const Entry& e : Table())
        if (e.name == name) return &e;
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) {
    for (const Entry& e : Table())
        if (*e.type == type) return &e;
    return nullptr;
}

Component* ComponentRegistry::Create(std::string_view name, GameObject& go) {
    const Entry* e = Find(name);
    // An unknown name gives null and leaves the object unchanged.
    if (!e) return nullptr;
    return &go.AddComponent(e->create(), e->callbacks);
}

const std::vector<ComponentRegistry::Entry>& ComponentRegistry::All() { return Table(); }

}  // namespace host
