#pragma once
#include "host/core/AlphaTarget.hpp"
#include "host/core/Component.hpp"
#include "host/render/Bounds.hpp"
#include "host/render/Material.hpp"

#include <memory>
#include <string>

namespace host {

// Something drawn in the world with a material. Renderers share their material by default;
// material() gives the renderer its own copy on first use, so changes through it leave the
// shared one (and every other renderer wearing it) untouched. The opacity that fades and
// animation tracks drive is the alpha of the material's colour.
class Renderer : public Component, public AlphaTarget {
public:
    // The material worn, own copy or shared. Never null once awake: without a name the
    // library's "Default" material is worn.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Wears a shared material: the next material() call copies it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own material, copied from the shared one on first use.
    const std::shared_ptr<Material>& material();
    // Wears this material as its own: material() returns it without copying.
    void SetMaterial(std::shared_ptr<Material> material);
    bool hasOwnMaterial() const { return ownsMaterial_; }
    // The colour of the material worn.
    Color color() const;

    // World-space box around what is drawn.
    Bounds bounds() const;
    // Seen by some enabled camera that draws its layer, as of the last drawn frame.
    bool isVisible() const { return visible_; }

    float GetAlpha() const override;
    void SetAlpha(float alpha) override;

    void Bind(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Box around what is drawn, in the object's own space.
    virtual Bounds localBounds() const = 0;

private:
    friend class RendererRegistry;

    std::string materialName_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool visible_ = false;
};

}  // namespace host
