/*
 * Puts a blink material on a renderer and later gives back the one it wore, as its own or as a
 * shared one, whichever it was.
 */
#include "run/Blink.hpp"

#include "host/render/Material.hpp"
#include "host/render/Renderer.hpp"

namespace game {

void BlinkMaterialSwap::SetBlinkMaterial(const host::Material& material) {
    blink_ = std::make_shared<host::Material>(material);
}

void BlinkMaterialSwap::Take(host::Renderer& renderer) {
    owner_ = &renderer;
    basic_ = renderer.sharedMaterial();
    basicWasOwn_ = renderer.hasOwnMaterial();
}

void BlinkMaterialSwap::Show(host::Renderer* renderer, bool blink) {
    if (!renderer) return;
    if (renderer != owner_) Take(*renderer);
    const std::shared_ptr<host::Material>& wanted = blink ? blink_ : basic_;
    // Also leaves when the material is already worn, so repeated calls within one phase change
    // nothing.
    if (!wanted || renderer->sharedMaterial() == wanted) return;
    if (!blink && basicWasOwn_)
        renderer->SetMaterial(wanted);
    else
        renderer->SetSharedMaterial(wanted);
}

}  // namespace game
