/*
 * Saves fog colours at start and writes them back on destruction. Two lists matched by index link
 * each material to its colour, and the shared pointers keep the materials alive until the restore.
 */
#include "decor/FogColoringObject.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"
#include "host/render/Material.hpp"
#include "host/render/MaterialLibrary.hpp"

namespace game {

void FogColoringObject::Bind(host::Fields& f) {
    std::size_t count = FogMaterials.size();
    if (f.BeginList("FogMaterials", count)) {
        // The list is sized to the count before the loop, so every element exists when it is
        // bound.
        FogMaterials.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            f.BeginElement(i);
            f.Asset("", "material", FogMaterials[i]);
            f.EndElement();
        }
        f.EndList();
    }
}

void FogColoringObject::Start() {
    host::MaterialLibrary& library = engine().Get<host::MaterialLibrary>();
    materials_.clear();
    startColors.clear();
    for (const std::string& name : FogMaterials) {
        std::shared_ptr<host::Material> material = library.Get(name);
        // A name without a material still gets a default colour, so the two lists stay in step.
        // The colour is read before the move below empties the pointer.
        startColors.push_back(material ? material->GetColor(FOG_COLOR) : host::Color());
        materials_.push_back(std::move(material));
    }
}

void FogColoringObject::OnDestroy() {
    // If Start never ran, both lists are empty and nothing is written.
    for (std::size_t i = 0; i < materials_.size() && i < startColors.size(); ++i)
        if (materials_[i]) materials_[i]->SetColor(FOG_COLOR, startColors[i]);
}

HOST_REGISTER_COMPONENT(FogColoringObject);

}  // namespace game
