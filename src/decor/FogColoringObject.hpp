#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Material;
}

namespace game {

// Remembers the fog colour ("_FogColor") of a list of shared materials when it starts and
// puts those colours back when it is destroyed, so a colour theme that recolours the fog
// leaves the materials as it found them.
class FogColoringObject : public host::Behaviour {
public:
    static constexpr std::string_view FOG_COLOR = "_FogColor";

    std::vector<std::string> FogMaterials;  // material names
    std::vector<host::Color> startColors;

    void Bind(host::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    // The materials named, in order (null for a name the library lacks).
    const std::vector<std::shared_ptr<host::Material>>& materials() const { return materials_; }

private:
    std::vector<std::shared_ptr<host::Material>> materials_;
};

}  // namespace game
