/*
 * Manages which material a renderer wears, its world bounds and its place in the RendererRegistry.
 * A renderer begins with a shared material, and the first call to the non-const material() swaps
 * it for a private copy. Colour reads go through material_ directly and so do not cause that copy.
 * Awake resolves the name that Bind filled in, unless code has already set a material.
 */
#include "host/render/Renderer.hpp"

#include "host/core/Engine.hpp"
#include "host/core/GameObject.hpp"
#include "host/render/MaterialLibrary.hpp"
#include "host/render/RendererRegistry.hpp"

#include <glm/mat4x4.hpp>

namespace host {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null falls back to the library's "Default" material.
    material_ = material ? std::move(material) : engine().Get<MaterialLibrary>().Get("Default");
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    // Only the first call copies; later calls return the same instance until SetSharedMaterial
    // clears the flag.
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
    // Marking it as owned makes material() return this very object, so edits reach anyone else
    // holding it.
    ownsMaterial_ = true;
}

Color Renderer::color() const { return material_ ? material_->color : Color::white(); }

Bounds Renderer::bounds() const {
    // Each corner is the placement times (x, y, z, 1), summed as the matrix product sums it,
    // ((m0 x + m1 y) + (m2 z + m3)); the products of each axis serve four corners.
    const Bounds local = localBounds();
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]), c3(m[3]);
    const glm::vec3 alongX[2] = {c0 * local.min.x, c0 * local.max.x};
    const glm::vec3 alongY[2] = {c1 * local.min.y, c1 * local.max.y};
    const glm::vec3 alongZ[2] = {c2 * local.min.z + c3, c2 * local.max.z + c3};
    Bounds world;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick min or max per axis: i = 5 is binary 101, so max x, min y, max
        // z.
        const glm::vec3 p = (alongX[i & 1] + alongY[(i >> 1) & 1]) + alongZ[(i >> 2) & 1];
        // Starting from the first corner keeps the default Bounds value out of the result.
        if (i == 0) world = {p, p};
        world.Encapsulate(p);
    }
    return world;
}

float Renderer::GetAlpha() const { return color().a; }

// Goes through material(), so fading one renderer does not fade others that share its material.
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
