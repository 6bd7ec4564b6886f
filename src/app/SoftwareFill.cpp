#include "app/SoftwareFill.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app {

namespace {

// Corners farther off the surface than this (in pixels) are left to the renderer: within
// it the renderer's 32-bit edge arithmetic cannot overflow, so the spans below match it.
constexpr float kLimit = 4096;

// Corners in the renderer's fixed point: whole pixels times two, so that pixel centres
// fall on odd values.
struct Fixed {
    std::int64_t x, y;
};

std::int64_t Cross(const Fixed& a, const Fixed& b, std::int64_t cx, std::int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The renderer's top-left rule: pixel centres exactly on an edge belong to the triangle
// only when the edge is a top or a left one.
bool TopLeft(const Fixed& a, const Fixed& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// n = q * d + r with 0 <= r < d (d > 0): a floating-point guess made exact.
void FloorDivide(std::int64_t n, std::int64_t d, std::int64_t& q, std::int64_t& r) {
    q = static_cast<std::int64_t>(static_cast<double>(n) / static_cast<double>(d));
    r = n - q * d;
    while (r < 0) {
        --q;
        r += d;
    }
    while (r >= d) {
        ++q;
        r -= d;
    }
}

// One edge: a pixel at column x of the current row is inside while
// value + step * x + bias >= 0. Moving down a row adds rowStep to value, so the column where
// the edge crosses the row moves by a fixed quotient and remainder, kept exactly.
class Edge {
public:
    Edge(std::int64_t value, std::int64_t step, std::int64_t rowStep, std::int64_t bias) : step_(step) {
        std::int64_t m = value + bias;  // inside while step * x >= -m
        if (step == 0) {
            m_ = m;
            rowStep_ = rowStep;
            return;
        }
        d_ = step > 0 ? step : -step;
        FloorDivide(m, d_, q_, r_);  // a rising edge starts at -q, a falling one ends at q
        FloorDivide(rowStep, d_, rowQ_, rowR_);
    }

    // Narrows [lo, hi] to the columns of the current row inside this edge.
    void Clamp(std::int64_t& lo, std::int64_t& hi) const {
        if (step_ > 0)
            lo = std::max(lo, -q_);
        else if (step_ < 0)
            hi = std::min(hi, q_);
        else if (m_ < 0)
            hi = lo - 1;
    }
    void NextRow() {
        if (step_ == 0) {
            m_ += rowStep_;
            return;
        }
        q_ += rowQ_;
        r_ += rowR_;
        if (r_ >= d_) {
            r_ -= d_;
            ++q_;
        }
    }

private:
    std::int64_t step_;
    std::int64_t m_ = 0, rowStep_ = 0;                     // a level edge: its value
    std::int64_t d_ = 1, q_ = 0, r_ = 0, rowQ_ = 0, rowR_ = 0;  // floor(value / |step|) and its remainder
};

}  // namespace

bool SoftwareFill::Usable(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    return sx == 1 && sy == 1 && !SDL_RenderIsClipEnabled(renderer) && viewport.x == 0 && viewport.y == 0 &&
           viewport.w == surface->w && viewport.h == surface->h;
}

SoftwareFill::SoftwareFill(SDL_Surface* surface) : surface_(surface) {}

bool SoftwareFill::Triangle(const SDL_FPoint& fa, const SDL_FPoint& fb, const SDL_FPoint& fc, SDL_Color color) {
    for (const SDL_FPoint* p : {&fa, &fb, &fc})
        if (!(std::abs(p->x) < kLimit && std::abs(p->y) < kLimit)) return false;  // NaN included
    auto toFixed = [](const SDL_FPoint& p) {
        return Fixed{static_cast<std::int64_t>(static_cast<int>(p.x)) * 2,
                     static_cast<std::int64_t>(static_cast<int>(p.y)) * 2};
    };
    const Fixed a = toFixed(fa), b = toFixed(fb), c = toFixed(fc);
    std::int64_t area = Cross(a, b, c.x, c.y);
    if (area == 0) return true;  // flat: nothing to fill

    // The bounding box in whole pixels (its last column and row hold no pixel centre inside),
    // cut to the surface.
    std::int64_t minX = std::min({a.x, b.x, c.x}) / 2, maxX = std::max({a.x, b.x, c.x}) / 2;
    std::int64_t minY = std::min({a.y, b.y, c.y}) / 2, maxY = std::max({a.y, b.y, c.y}) / 2;
    std::int64_t x0 = std::max<std::int64_t>(minX, 0), x1 = std::min<std::int64_t>(maxX, surface_->w);
    std::int64_t y0 = std::max<std::int64_t>(minY, 0), y1 = std::min<std::int64_t>(maxY, surface_->h);
    if (x1 <= x0 || y1 <= y0) return true;

    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    const std::int64_t px = x0 * 2 + 1, py = y0 * 2 + 1;  // the first pixel centre
    Edge edges[3] = {
        {sign * Cross(b, c, px, py), sign * (b.y - c.y) * 2, sign * (c.x - b.x) * 2, TopLeft(b, c, clockwise) ? 0 : -1},
        {sign * Cross(c, a, px, py), sign * (c.y - a.y) * 2, sign * (a.x - c.x) * 2, TopLeft(c, a, clockwise) ? 0 : -1},
        {sign * Cross(a, b, px, py), sign * (a.y - b.y) * 2, sign * (b.x - a.x) * 2, TopLeft(a, b, clockwise) ? 0 : -1},
    };

    const Uint32 pixel = SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a);
    auto* row = static_cast<Uint8*>(surface_->pixels) + y0 * surface_->pitch;
    const std::int64_t width = x1 - x0;
    for (std::int64_t y = y0; y < y1; ++y) {
        std::int64_t lo = 0, hi = width - 1;
        for (const Edge& e : edges) e.Clamp(lo, hi);
        if (lo <= hi) std::fill_n(reinterpret_cast<Uint32*>(row) + x0 + lo, hi - lo + 1, pixel);
        for (Edge& e : edges) e.NextRow();
        row += surface_->pitch;
    }
    return true;
}

}  // namespace app
