#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace host {

// Known asset names per kind ("template", "clip", "material", "model", "sprite", ...), for
// checking scene data. A kind the catalog has never heard of accepts any name; once a kind
// has an entry (or was declared empty), names outside it are errors.
class AssetCatalog {
public:
    void Declare(std::string_view kind);  // the kind exists, possibly with no names yet
    void Add(std::string_view kind, std::string_view name);
    bool HasKind(std::string_view kind) const;
    bool Contains(std::string_view kind, std::string_view name) const;
    void Remove(std::string_view kind);

    // Names registered by code at start-up (HOST_REGISTER_ASSET), copied into every
    // engine's catalog when its content is loaded.
    static bool RegisterStatic(std::string_view kind, std::string_view name);
    static const AssetCatalog& Static();

private:
    static AssetCatalog& StaticTable();
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> kinds_;
};

}  // namespace host

#define HOST_ASSET_CONCAT2(a, b) a##b
#define HOST_ASSET_CONCAT(a, b) HOST_ASSET_CONCAT2(a, b)
// Declares a named asset made by code, in a .cpp:  HOST_REGISTER_ASSET("clip", "CoinPickUp");
#define HOST_REGISTER_ASSET(kind, name)                                                  \
    [[maybe_unused]] static const bool HOST_ASSET_CONCAT(hostAssetRegistered_, __LINE__) = \
        ::host::AssetCatalog::RegisterStatic(kind, name)
