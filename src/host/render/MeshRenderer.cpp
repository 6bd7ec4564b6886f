/*
 * Ties a mesh name to its built-in shape and carries optional colours into the renderer's own
 * material. The parsed shape is stored beside the name and has to be refreshed whenever the name
 * changes. Colours may arrive before a material exists, so they wait in the overrides until Awake
 * applies them.
 */
#include "host/render/MeshRenderer.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(MeshRenderer);

namespace {
// Stands for "no colour given" while binding: no real colour has a negative alpha.
constexpr Color kNoColor{0, 0, 0, -1};
}  // namespace

void MeshRenderer::SetMesh(std::string name) {
    mesh_ = std::move(name);
    shape_ = Primitives::Parse(mesh_);
}

const Mesh* MeshRenderer::primitiveMesh() const { return shape_ ? &Primitives::Get(*shape_) : nullptr; }

void MeshRenderer::SetColor(Color color) {
    colorOverride_ = color;
    if (sharedMaterial()) material()->color = color;  // else applied on waking
}

void MeshRenderer::Bind(Fields& f) {
    Renderer::Bind(f);
    f.Asset("Mesh", "model", mesh_);
    shape_ = Primitives::Parse(mesh_);
    Color color = colorOverride_.value_or(kNoColor);
    f("Color", color);
    // A field still holding the sentinel leaves the override unset, so black or fully transparent
    // stays a usable colour.
    if (color != kNoColor) colorOverride_ = color;
    Color tint = tintOverride_.value_or(kNoColor);
    f("TintColor", tint);
    if (tint != kNoColor) tintOverride_ = tint;
}

void MeshRenderer::Awake() {
    Renderer::Awake();
    if (mesh_.empty()) {
        engine().log().Info("MeshRenderer on '{}': Mesh is empty; drawing a box", name());
        SetMesh("box");
    }
    // Calling material() makes a private copy, so this must follow Renderer::Awake, which picks
    // the material to copy. Without overrides the renderer keeps sharing.
    if (colorOverride_) material()->color = *colorOverride_;
    if (tintOverride_) material()->SetColor(kTintColor, *tintOverride_);
}

Bounds MeshRenderer::localBounds() const {
    if (shape_) return Primitives::Get(*shape_).bounds;
    return Bounds{glm::vec3(-0.5f), glm::vec3(0.5f)};
}

}  // namespace host
