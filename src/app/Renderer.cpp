/*
 * Paints a frame in layers: a black clear, the sky gradient over the full size, then the overlay
 * callback.
 */
#include "app/Renderer.hpp"

#include "host/core/Engine.hpp"

namespace app {

namespace {
constexpr SDL_Color kSkyTop{0x4F, 0xB3, 0xE8, 255};
constexpr SDL_Color kSkyHorizon{0xBD, 0xE8, 0xFF, 255};
}  // namespace

Renderer::Renderer(GlyphAtlas& atlas) : atlas_(atlas), painter_(atlas) {}

void Renderer::DrawSky(int width, int height) {
    painter_.Gradient({0, 0, float(width), float(height)}, kSkyTop, kSkyHorizon);
}

void Renderer::Draw(host::Engine& engine, SDL_Renderer* target, int width, int height) {
    target_ = target;
    triangles_ = 0;
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);

    painter_.Begin(target);
    DrawSky(width, height);
    // Finishes the sky before the overlay opens its own Begin and Flush pair, so the overlay lands
    // on top.
    painter_.Flush();

    // Calling an empty std::function would throw.
    if (overlay_) {
        painter_.Begin(target);
        overlay_(painter_, width, height);
        painter_.Flush();
    }
}

}  // namespace app
