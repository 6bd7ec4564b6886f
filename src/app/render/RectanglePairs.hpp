#pragma once
#include <SDL.h>

// How the software renderer reads a triangle list: the tests it makes while walking it,
// for the fills that reproduce its pixels (SoftwareFill, SoftwareGlyphs).
namespace app {

inline bool SameColor(SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }

// Whether the renderer takes corner q for corner p of the triangle before: the same
// position and colour, and for a textured list the same texture coordinates.
inline bool SameVertex(const SDL_Vertex& p, const SDL_Vertex& q, bool textured) {
    return p.position.x == q.position.x && p.position.y == q.position.y &&
           (!textured || (p.tex_coord.x == q.tex_coord.x && p.tex_coord.y == q.tex_coord.y)) &&
           SameColor(p.color, q.color);
}

// Whether the software renderer takes the triangle `k` that follows `prev` (sharing two of
// its corners) as the second half of an axis-aligned rectangle of one colour, and that
// rectangle with its top left and bottom right corners (a, b): the renderer's own test,
// corner for corner.
inline bool RectanglePair(const SDL_Vertex* v, const int* prev, const int* k, SDL_FRect& rect, int& a, int& b) {
    auto x = [&](int i) { return v[i].position.x; };
    auto y = [&](int i) { return v[i].position.y; };
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
        a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
    else
        a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
        b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
    else
        b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
    const int ta = a, tb = b;
    auto third = [&](const int* t) {
        return t[0] != ta && t[0] != tb ? t[0] : t[1] != ta && t[1] != tb ? t[1] : t[2];
    };
    auto rightAngle = [&](int c) { return (x(ta) == x(c) && y(tb) == y(c)) || (y(ta) == y(c) && x(tb) == x(c)); };
    const int c = third(k), c2 = third(prev);
    if (!rightAngle(c) || !rightAngle(c2)) return false;
    if (!SameColor(v[a].color, v[b].color) || !SameColor(v[a].color, v[c].color) ||
        !SameColor(v[a].color, v[c2].color))
        return false;
    rect = {x(a), y(a), x(b) - x(a), y(b) - y(a)};
    return true;
}

}  // namespace app
