/*
 * Saves the tint once, then works out each step's alpha from game time and that saved tint, so the
 * swing can't drift. Without a renderer it does nothing.
 */
#include "decor/MaterialColorFlicker.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/Material.hpp"
#include "host/render/Renderer.hpp"

namespace game {

void MaterialColorFlicker::Bind(host::Fields& f) {
    f("amountFlicker", amountFlicker);
    f("speedFlicker", speedFlicker);
}

void MaterialColorFlicker::Start() {
    host::Renderer* renderer = GetComponent<host::Renderer>();
    if (!renderer) return;
    matUsed_ = renderer->material();
    colorUsed = matUsed_->GetColor(TINT);
    orgAlpha = colorUsed.a;
}

void MaterialColorFlicker::FixedUpdate() {
    if (!matUsed_) return;
    // With the defaults the addition rises for 2 s and falls for 2 s: at 3 s, 0.3 folds back to
    // 0.1.
    alphaValue = host::math::PingPong(time().time() * speedFlicker, amountFlicker);
    matUsed_->SetColor(TINT, host::Color(colorUsed.r, colorUsed.g, colorUsed.b, orgAlpha + alphaValue));
}

HOST_REGISTER_COMPONENT(MaterialColorFlicker);

}  // namespace game
