#pragma once
// The blink of the game's warnings and hit flashes: a timer runs down from 1 and the blink is
// on while sin((1 - timer) × 60) is negative. A blinking plane wears a blink material in the
// "on" phases and its own one in between.
#include <cmath>
#include <memory>

namespace host {
class Material;
class Renderer;
}  // namespace host

namespace game {

inline constexpr float kBlinkFrequency = 60;

inline bool BlinkOn(float timer) { return std::sin((1 - timer) * kBlinkFrequency) < 0; }

// Swaps a renderer between the blink material and the material it wore before the blink.
class BlinkMaterialSwap {
public:
    void SetBlinkMaterial(const host::Material& material);
    // Takes the renderer's present material as the one to give back. Show does this itself
    // for a renderer it has not seen (the plane model can change between blinks).
    void Take(host::Renderer& renderer);
    // The blink material on the renderer, or its own again; nothing without a renderer.
    void Show(host::Renderer* renderer, bool blink);

private:
    std::shared_ptr<host::Material> blink_;
    std::shared_ptr<host::Material> basic_;
    host::Renderer* owner_ = nullptr;  // the renderer basic_ was taken from
    bool basicWasOwn_ = false;         // it wore basic_ as its own material, not a shared one
};

}  // namespace game
