#pragma once
#include <SDL.h>

namespace app {

// Fills flat-coloured triangles and rectangles, opaque or translucent, straight into the
// 32-bit surface a software renderer draws into, pixel for pixel as that renderer fills them,
// but a row span at a time in place of testing every pixel of the triangle's bounding box,
// and without the renderer's per-triangle command overhead (and, blended, its temporary
// surface per triangle).
//
// The renderer's rules, followed here: each corner is truncated to whole pixels, a pixel is
// inside when its centre is on the inner side of all three edges (on an edge only for the
// top and left edges), and the fill stays inside the surface. Triangles whose corners lie
// too far off the surface for that arithmetic to be reproduced exactly are refused: the
// caller gives those to the renderer.
class SoftwareFill {
public:
    // Whether `renderer` draws into `surface` in a way this fill reproduces: 32-bit pixels
    // that need no lock, no scale, the whole surface as viewport and no clip rectangle.
    static bool Usable(SDL_Renderer* renderer, SDL_Surface* surface);

    explicit SoftwareFill(SDL_Surface* surface);

    // A triangle list as SDL_RenderGeometry takes it (three corners a triangle, no texture),
    // opaque or blended as the renderer's blend mode is, drawn with the same pixels as that
    // call would give. The renderer takes two triangles in a row that make an axis-aligned
    // rectangle of one colour as a rectangle, filled (blended) by its own rounding: those are
    // filled here the same way. A triangle this fill refuses is handed to the renderer.
    void TriangleList(SDL_Renderer* renderer, const SDL_Vertex* vertices, int count, bool blended);

    // An opaque rectangle, with the pixels the renderer's rectangle fill gives it (corner and
    // size truncated to whole pixels, at least one pixel each way), but with ordinary stores:
    // the renderer's fill streams past the cache, so what is drawn next over it starts cold.
    bool FillRect(const SDL_FRect& r, SDL_Color color);

    // A colour at constant alpha over a rectangle, with the pixels the renderer gives a
    // colour texture blitted there at that alpha (corner truncated to whole pixels, size
    // rounded up). False when left for the renderer (alpha 128 takes its own path there).
    bool BlendRect(const SDL_FRect& r, SDL_Color color);

    // A colour over a rectangle with the pixels of the renderer's blended rectangle fill (at
    // any alpha; corner and size truncated as FillRect's). False when left for the renderer.
    bool BlendFillRect(const SDL_FRect& r, SDL_Color color);

    // One opaque triangle in screen pixels; false when it was left for the renderer.
    bool Triangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, SDL_Color color);
    // One triangle of one colour blended over the surface, pixel for pixel as the renderer
    // blends an untextured triangle (the same pixels as Triangle covers); false when left
    // for the renderer (always, for a translucent one, where it has no MMX blitter).
    bool BlendTriangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, SDL_Color color);

private:
    template <class SpanFn>
    bool Cover(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, SpanFn span) const;

    SDL_Surface* surface_;
};

}  // namespace app
