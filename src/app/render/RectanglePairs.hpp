#pragma once
#include <SDL.h>

#include <algorithm>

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

// The renderer's walk of a triangle list, keeping the triangle before: a triangle sharing two
// corners with it that makes an axis-aligned rectangle of one colour with it is taken as a
// rectangle, pair(prev, k, rect, a, b); every other triangle goes to triangle(t). Corners equal
// to one of the triangle before (with the same texture coordinates, for a textured list)
// count as shared.
template <class PairFn, class TriangleFn>
void WalkTriangleList(const SDL_Vertex* v, int count, bool textured, PairFn pair, TriangleFn triangle) {
    int prev[3] = {-1, -1, -1};
    auto shared = [&](int k) {
        if (prev[0] == -1) return k;
        for (int p : prev)
            if (SameVertex(v[p], v[k], textured)) return p;
        return k;
    };
    for (int i = 0; i + 2 < count; i += 3) {
        const int k[3] = {shared(i), shared(i + 1), shared(i + 2)};
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int common = 0;
        for (int p : prev) common += (p == k[0] || p == k[1] || p == k[2]) ? 1 : 0;
        SDL_FRect rect;
        int a, b;
        if (common == 2 && RectanglePair(v, prev, k, rect, a, b)) {
            pair(prev, k, rect, a, b);
            prev[0] = -1;
        } else {
            triangle(prev);
            std::copy(k, k + 3, prev);
        }
    }
    if (prev[0] != -1) triangle(prev);
}

}  // namespace app
