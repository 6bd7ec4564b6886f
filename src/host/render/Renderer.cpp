#include "host/render/Renderer.hpp"

#include "host/core/Engine.hpp"
#include "host/core/GameObject.hpp"
#include "host/render/MaterialLibrary.hpp"
#include "host/render/RendererRegistry.hpp"

#include <glm/mat4x4.hpp>

namespace host {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : engine().Get<MaterialLibrary>().Get("Default");
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!ownsMaterial_) {
        auto copy = std::make_shared<Material>(material_ ? *material_ : Material());
        copy->name += " (Instance)";
        material_ = std::move(copy);
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (!material) {
        SetSharedMaterial(nullptr);
        return;
    }
    material_ = std::move(material);
    ownsMaterial_ = true;
}

Color Renderer::color() const { return material_ ? material_->color : Color::white(); }

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    const glm::mat4& m = transform().localToWorldMatrix();
    Bounds world;
    for (int i = 0; i < 8; ++i) {
        glm::vec4 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z, 1);
        glm::vec3 p(m * corner);
        if (i == 0) world = {p, p};
        world.Encapsulate(p);
    }
    return world;
}

float Renderer::GetAlpha() const { return color().a; }

void Renderer::SetAlpha(float alpha) { material()->color.a = alpha; }

void Renderer::Bind(Fields& f) { f.Asset("Material", "material", materialName_); }

void Renderer::Awake() {
    if (material_) return;  // set in code before waking
    MaterialLibrary& library = engine().Get<MaterialLibrary>();
    material_ = library.Get(materialName_.empty() ? "Default" : materialName_);
}

void Renderer::OnEnable() { engine().Get<RendererRegistry>().Add(*this); }

void Renderer::OnDisable() {
    visible_ = false;
    if (auto* registry = engine().Find<RendererRegistry>()) registry->Remove(*this);
}

}  // namespace host
