/*
 * Keeps one shared Material per name in a map and hands out shared pointers to it, so holders of
 * the same name see each other's edits.
 */
#include "host/render/MaterialLibrary.hpp"

namespace host {

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto created = std::make_shared<Material>(std::string(name));
    materials_.emplace(std::string(name), created);
    return created;
}

// Unlike Get, this inserts nothing, so asking for an unknown name leaves the library and its count
// unchanged.
std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::Register(const Material& material) {
    auto it = materials_.find(material.name);
    if (it != materials_.end()) {
        *it->second = material;
        return it->second;
    }
    auto added = std::make_shared<Material>(material);
    materials_.emplace(material.name, added);
    return added;
}

}  // namespace host
