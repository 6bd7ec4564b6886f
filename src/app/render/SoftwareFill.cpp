#include "app/render/SoftwareFill.hpp"

#include "app/render/RectanglePairs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// n pixels (n >= 1) set to one value, with few branches: spans are mostly short, and a
// loop that ends at a different count each row is mispredicted at almost every row.
inline void FillSpan(Uint32* p, std::int64_t n, Uint32 value) {
    if (n < 4) {  // 1 to 3 pixels: first, middle and last cover them all
        p[0] = value;
        p[n / 2] = value;
        p[n - 1] = value;
        return;
    }
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    Uint32* last = p + n - 4;
    for (; p < last; p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), four);  // the last four, overlapping
#else
    std::fill_n(p, n, value);
#endif
}

// n = q * d + r with 0 <= r < d (d > 0). Values that fit 32 bits (all of them, for
// surfaces of a few thousand pixels) take the processor's 32-bit division; others a
// floating-point guess made exact.
inline void FloorDivide(std::int64_t n, std::int64_t d, std::int64_t& q, std::int64_t& r) {
    constexpr std::int64_t kSmall = std::int64_t{1} << 30;
    if (n > -kSmall && n < kSmall && d < kSmall) {
        const std::int32_t n32 = static_cast<std::int32_t>(n), d32 = static_cast<std::int32_t>(d);
        std::int32_t q32 = n32 / d32, r32 = n32 % d32;  // truncated towards zero
        if (r32 < 0) {
            --q32;
            r32 += d32;
        }
        q = q32;
        r = r32;
        return;
    }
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
        // Without a branch: whether the remainder carries is close to random from row to row.
        r_ += rowR_;
        const std::int64_t carry = r_ >= d_ ? 1 : 0;
        r_ -= d_ & -carry;
        q_ += rowQ_ + carry;
    }

private:
    std::int64_t step_;
    std::int64_t m_ = 0, rowStep_ = 0;                     // a level edge: its value
    std::int64_t d_ = 1, q_ = 0, r_ = 0, rowQ_ = 0, rowR_ = 0;  // floor(value / |step|) and its remainder
};

// 32-bit pixels as alpha, red, green, blue from the high byte down: what the blends below
// are written for.
bool IsArgb(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu &&
           f.Amask == 0xFF000000u;
}

// The renderer's blit of a pixel with its own alpha a (0 < a < 255) onto a surface, as it
// blends a translucent triangle where it has its MMX blitter (x86): each channel becomes
// (s * a >> 8) + (d * (255 - a) >> 8), the alpha byte (a * 255 >> 8) + (da * (255 - a) >> 8).
// No channel can carry into the next.
class PixelAlphaBlend {
public:
    explicit PixelAlphaBlend(SDL_Color c) : keep_(255u - c.a) {
        const unsigned a = c.a;
        added_ = ((a * 255 >> 8) << 24) | ((c.r * a >> 8) << 16) | ((c.g * a >> 8) << 8) | (c.b * a >> 8);
        for (unsigned d = 0; d < 256; ++d) kept_[d] = static_cast<Uint8>(d * keep_ >> 8);
    }

    void Span(Uint32* p, std::int64_t n) const {
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i keep = _mm_set1_epi16(static_cast<short>(keep_));
        const __m128i added = _mm_set1_epi32(static_cast<int>(added_));
        for (; n >= 4; n -= 4, p += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8);
            const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_add_epi8(_mm_packus_epi16(lo, hi), added));
        }
#endif
        for (; n > 0; --n, ++p) {
            const Uint32 d = *p;
            *p = added_ + (Uint32(kept_[d & 0xFFu]) | Uint32(kept_[(d >> 8) & 0xFFu]) << 8 |
                           Uint32(kept_[(d >> 16) & 0xFFu]) << 16 | Uint32(kept_[d >> 24]) << 24);
        }
    }

private:
    unsigned keep_;
    Uint32 added_;
    Uint8 kept_[256];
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

bool SoftwareFill::FillRect(const SDL_FRect& r, SDL_Color color) {
    for (float v : {r.x, r.y, r.w, r.h})
        if (!(std::abs(v) < kLimit)) return false;
    const int left = static_cast<int>(r.x), top = static_cast<int>(r.y);
    const int x0 = std::max(left, 0), x1 = std::min(left + std::max(static_cast<int>(r.w), 1), surface_->w);
    const int y0 = std::max(top, 0), y1 = std::min(top + std::max(static_cast<int>(r.h), 1), surface_->h);
    if (x1 <= x0 || y1 <= y0) return true;
    const Uint32 pixel = SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a);
    for (int y = y0; y < y1; ++y)
        FillSpan(reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch) + x0, x1 - x0,
                 pixel);
    return true;
}

bool SoftwareFill::BlendRect(const SDL_FRect& r, SDL_Color color) {
    if (color.a == 128 || color.a == 255 || !(std::abs(r.x) < kLimit && std::abs(r.y) < kLimit)) return false;
    if (!(r.w > 0 && r.h > 0 && r.w < kLimit && r.h < kLimit)) return false;
    const int left = static_cast<int>(r.x), top = static_cast<int>(r.y);
    const int x0 = std::max(left, 0), x1 = std::min(left + static_cast<int>(std::ceil(r.w)), surface_->w);
    const int y0 = std::max(top, 0), y1 = std::min(top + static_cast<int>(std::ceil(r.h)), surface_->h);
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_PixelFormat& f = *surface_->format;
    // The renderer's colour textures hold RGB888: its fast blend applies to ARGB8888 targets.
    if (f.Rmask != 0x00FF0000u || f.Gmask != 0x0000FF00u || f.Bmask != 0x000000FFu || f.Amask != 0xFF000000u)
        return false;
    // Per 16-bit channel: d + (((s - d) * alpha) >> 8), all in 16-bit wrapping arithmetic and
    // the sum kept to its low byte; the alpha byte ends opaque.
    const Uint32 source = SDL_MapRGB(&f, color.r, color.g, color.b);
    const unsigned alpha = color.a;
    auto blendChannel = [alpha](unsigned s, unsigned d) {
        unsigned t = ((((s - d) & 0xFFFFu) * alpha) & 0xFFFFu) >> 8;
        return (t + d) & 0xFFu;
    };
    Uint8 table[3][256];  // result per channel (low byte first) for each destination value
    for (int c = 0; c < 3; ++c)
        for (unsigned d = 0; d < 256; ++d)
            table[c][d] = static_cast<Uint8>(blendChannel((source >> (8 * c)) & 0xFFu, d));
    const Uint32 opaque = f.Amask;
    for (int y = y0; y < y1; ++y) {
        Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch) + x0;
        int n = x1 - x0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
        const __m128i a16 = _mm_set_epi16(0, alpha, alpha, alpha, 0, alpha, alpha, alpha);
        const __m128i a32 = _mm_set1_epi32(static_cast<int>(opaque));
        auto blend8 = [&](__m128i d) {
            __m128i t = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s16, d), a16), 8);
            return _mm_add_epi8(t, d);
        };
        for (; n >= 4; n -= 4, p += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i lo = blend8(_mm_unpacklo_epi8(d, zero)), hi = blend8(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_packus_epi16(lo, hi), a32));
        }
#endif
        for (; n > 0; --n, ++p) {
            Uint32 d = *p;
            *p = Uint32(table[0][d & 0xFFu]) | Uint32(table[1][(d >> 8) & 0xFFu]) << 8 |
                 Uint32(table[2][(d >> 16) & 0xFFu]) << 16 | opaque;
        }
    }
    return true;
}

// Calls span(row, first, count) for each row's run of pixels inside the triangle, by the
// renderer's rules; false when the corners are too far off the surface (nothing is drawn).
template <class SpanFn>
bool SoftwareFill::Cover(const SDL_FPoint& fa, const SDL_FPoint& fb, const SDL_FPoint& fc, SpanFn span) const {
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
    // Three separate edges rather than an array, so the compiler keeps them in registers.
    Edge e0{sign * Cross(b, c, px, py), sign * (b.y - c.y) * 2, sign * (c.x - b.x) * 2, TopLeft(b, c, clockwise) ? 0 : -1};
    Edge e1{sign * Cross(c, a, px, py), sign * (c.y - a.y) * 2, sign * (a.x - c.x) * 2, TopLeft(c, a, clockwise) ? 0 : -1};
    Edge e2{sign * Cross(a, b, px, py), sign * (a.y - b.y) * 2, sign * (b.x - a.x) * 2, TopLeft(a, b, clockwise) ? 0 : -1};

    auto* row = static_cast<Uint8*>(surface_->pixels) + y0 * surface_->pitch;
    const std::int64_t width = x1 - x0;
    for (std::int64_t y = y0; y < y1; ++y) {
        std::int64_t lo = 0, hi = width - 1;
        e0.Clamp(lo, hi);
        e1.Clamp(lo, hi);
        e2.Clamp(lo, hi);
        if (lo <= hi) span(reinterpret_cast<Uint32*>(row) + x0 + lo, hi - lo + 1);
        e0.NextRow();
        e1.NextRow();
        e2.NextRow();
        row += surface_->pitch;
    }
    return true;
}

bool SoftwareFill::Triangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, SDL_Color color) {
    const Uint32 pixel = SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a);
    return Cover(a, b, c, [pixel](Uint32* p, std::int64_t n) { FillSpan(p, n, pixel); });
}

bool SoftwareFill::BlendTriangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, SDL_Color color) {
    if (color.a == 255) return Triangle(a, b, c, color);
#ifndef __MMX__
    return false;  // the renderer blends with another blitter there, to other pixels
#endif
    if (!IsArgb(*surface_->format)) return false;
    if (color.a == 0) return true;  // every pixel keeps its colour
    const PixelAlphaBlend blend(color);
    return Cover(a, b, c, [&blend](Uint32* p, std::int64_t n) { blend.Span(p, n); });
}

bool SoftwareFill::BlendFillRect(const SDL_FRect& r, SDL_Color color) {
    if (!IsArgb(*surface_->format)) return false;
    for (float v : {r.x, r.y, r.w, r.h})
        if (!(std::abs(v) < kLimit)) return false;
    const int left = static_cast<int>(r.x), top = static_cast<int>(r.y);
    const int x0 = std::max(left, 0), x1 = std::min(left + std::max(static_cast<int>(r.w), 1), surface_->w);
    const int y0 = std::max(top, 0), y1 = std::min(top + std::max(static_cast<int>(r.h), 1), surface_->h);
    if (x1 <= x0 || y1 <= y0) return true;
    // The renderer's blended fill: each channel d becomes d * (255 - a) / 255 (whole numbers)
    // plus the colour premultiplied by alpha the same way; the alpha byte a + da * (255 - a) / 255.
    const unsigned a = color.a, keep = 255 - a;
    Uint8 kept[256];
    for (unsigned d = 0; d < 256; ++d) kept[d] = static_cast<Uint8>(keep * d / 255);
    const Uint32 added = (a << 24) | ((color.r * a / 255) << 16) | ((color.g * a / 255) << 8) | (color.b * a / 255);
    for (int y = y0; y < y1; ++y) {
        Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch) + x0;
        for (int n = x1 - x0; n > 0; --n, ++p) {
            const Uint32 d = *p;
            *p = added + (Uint32(kept[d & 0xFFu]) | Uint32(kept[(d >> 8) & 0xFFu]) << 8 |
                          Uint32(kept[(d >> 16) & 0xFFu]) << 16 | Uint32(kept[d >> 24]) << 24);
        }
    }
    return true;
}

void SoftwareFill::TriangleList(SDL_Renderer* renderer, const SDL_Vertex* v, int count, bool blended) {
    // The software renderer walks a triangle list keeping the triangle before: a triangle
    // sharing two corners with it that makes an axis-aligned rectangle of one colour with it
    // is filled as a rectangle (by its own rounding, always blended), and corners equal to
    // one of the triangle before count as shared. The same walk here fills those rectangles
    // and every other triangle straight into the surface; what it cannot reproduce goes to
    // the renderer (with the blend mode the caller set).
    SDL_RenderFlush(renderer);
    auto draw = [&](const int* t) {
        const SDL_Color c = v[t[0]].color;
        const bool uniform = SameColor(c, v[t[1]].color) && SameColor(c, v[t[2]].color);
        if (uniform && (blended ? BlendTriangle(v[t[0]].position, v[t[1]].position, v[t[2]].position, c)
                                : Triangle(v[t[0]].position, v[t[1]].position, v[t[2]].position, c)))
            return;
        const SDL_Vertex corners[3] = {v[t[0]], v[t[1]], v[t[2]]};
        SDL_RenderGeometry(renderer, nullptr, corners, 3, nullptr, 0);
        SDL_RenderFlush(renderer);
    };
    auto fillRect = [&](const SDL_FRect& rect, SDL_Color c) {
        if (c.a == 255 ? FillRect(rect, c) : BlendFillRect(rect, c)) return;
        // As the renderer does it: blended, then its drawing state put back.
        SDL_Color before;
        SDL_BlendMode mode;
        SDL_GetRenderDrawBlendMode(renderer, &mode);
        SDL_GetRenderDrawColor(renderer, &before.r, &before.g, &before.b, &before.a);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &rect);
        SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_SetRenderDrawColor(renderer, before.r, before.g, before.b, before.a);
        SDL_RenderFlush(renderer);
    };
    WalkTriangleList(
        v, count, false,
        [&](const int*, const int* k, const SDL_FRect& rect, int, int) {
            if (rect.w != 0 && rect.h != 0) fillRect(rect, v[k[0]].color);
        },
        draw);
}

}  // namespace app
