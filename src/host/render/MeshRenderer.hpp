#pragma once
#include "host/render/Primitives.hpp"
#include "host/render/Renderer.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace host {

// Draws one mesh: a built-in primitive ("box", "sphere", "cylinder", "cone", "wedge",
// "quad") or a model that the content defines by name. An optional colour, when given,
// becomes the colour of the renderer's own material, so an object can be coloured
// without a material of its own name. An optional tint ("TintColor" in scene data) is
// written as the own material's "_TintColor", which the renderer multiplies in and effects
// animate.
class MeshRenderer : public Renderer {
public:
    static constexpr std::string_view kTintColor = "_TintColor";

    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string name);
    // The primitive drawn, or nullopt when the mesh names a model.
    std::optional<PrimitiveShape> primitive() const { return shape_; }
    // The primitive's mesh, or null for a model.
    const Mesh* primitiveMesh() const;

    const std::optional<Color>& colorOverride() const { return colorOverride_; }
    // Colours this renderer alone (through its own material).
    void SetColor(Color color);

    void Bind(Fields& f) override;
    void Awake() override;

protected:
    // The unit box, for primitives and for models alike.
    Bounds localBounds() const override;

private:
    std::string mesh_ = "box";
    std::optional<PrimitiveShape> shape_ = PrimitiveShape::Box;
    std::optional<Color> colorOverride_;
    std::optional<Color> tintOverride_;
};

}  // namespace host
