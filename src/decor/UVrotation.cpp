/*
 * Adds to its own copy of the texture offset each frame and writes that to the material, starting
 * from the offset found at start.
 */
#include "decor/UVrotation.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/render/Material.hpp"
#include "host/render/Renderer.hpp"

namespace game {

void UVrotation::Bind(host::Fields& f) {
    f("Xspeed", Xspeed);
    f("Yspeed", Yspeed);
}

void UVrotation::Start() {
    if (host::Renderer* renderer = GetComponent<host::Renderer>()) usedMaterial_ = renderer->material();
    if (usedMaterial_) XYoffsetOG = XYoffset = usedMaterial_->mainTextureOffset;
}

void UVrotation::Update() {
    if (!usedMaterial_) return;
    const float dt = time().deltaTime();
    XYoffset.x += dt * Xspeed;
    XYoffset.y += dt * Yspeed;
    usedMaterial_->mainTextureOffset = XYoffset;
    // The wrap follows the write, so 1.02 is shown for one frame, and the count restarts at 0, not
    // 0.02.
    if (XYoffset.x > 1) XYoffset.x = 0;
    if (XYoffset.y > 1) XYoffset.y = 0;
}

void UVrotation::OnDisable() { XYoffset = XYoffsetOG; }

HOST_REGISTER_COMPONENT(UVrotation);

}  // namespace game
