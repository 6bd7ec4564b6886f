#pragma once
#include "app/render/GlyphAtlas.hpp"

#include <SDL.h>

namespace app {

// Draws text quads of the glyph atlas straight into the 32-bit surface a software renderer
// draws into, pixel for pixel as that renderer copies them, without its temporary surface
// per scaled glyph.
//
// The renderer's way, followed here: two triangles in a row that make an axis-aligned
// rectangle of one colour are one copy of the atlas rectangle their corners name (corners
// and sizes truncated to whole pixels). A copy to a rectangle of another size is first
// scaled with the renderer's bilinear filter (7-bit weights, the vertical and horizontal
// sums taken together), then blended tinted by the colour; a copy of the same size blends
// the texels themselves. The blend of an untinted, opaque colour is the per-pixel alpha blit
// ((s a >> 8) + (d (255 - a) >> 8)), of any other colour the tinted one
// (s + d (255 - a) / 255, with s premultiplied).
// Triangles that are not such pairs go to the renderer.
class SoftwareGlyphs {
public:
    SoftwareGlyphs(SDL_Surface* surface, const GlyphAtlas& atlas);

    // A triangle list textured with the atlas, as SDL_RenderGeometry takes it; `texture`
    // is the atlas texture of `renderer`, for what is left to it.
    void TriangleList(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count);

private:
    // One copy as the renderer's rectangle copy takes it; false when left to the renderer.
    bool Copy(const SDL_Rect& source, const SDL_FRect& destination, SDL_Color color);
    bool Scaled(const SDL_Rect& source, const SDL_Rect& destination, SDL_Color color);
    void Unscaled(const SDL_Rect& source, const SDL_Rect& destination, SDL_Color color);

    SDL_Surface* surface_;
    const GlyphAtlas& atlas_;
};

}  // namespace app
