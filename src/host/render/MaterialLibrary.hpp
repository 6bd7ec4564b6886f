#pragma once
#include "host/core/Engine.hpp"
#include "host/render/Material.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace host {

// The shared materials of an engine, by name, so scene data can name the material a
// renderer wears. A name that nobody registered gets a plain white material on first use;
// the content loader registers the designed ones.
class MaterialLibrary : public EngineModule {
public:
    explicit MaterialLibrary(Engine&) {}

    // The shared material of that name, created (white) when it does not exist yet.
    std::shared_ptr<Material> Get(std::string_view name);
    // Null when no material of that name exists.
    std::shared_ptr<Material> Find(std::string_view name) const;
    // Adds a designed material under its name. When the name is already in use the existing
    // material takes the new values, so renderers that already hold it see them.
    std::shared_ptr<Material> Register(const Material& material);

    std::size_t count() const { return materials_.size(); }

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace host
