#include "app/render/SoftwareGlyphs.hpp"

#include "app/render/RectanglePairs.hpp"
#include "app/render/SoftwareFill.hpp"

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

// The bilinear filter's weights have 7 bits; positions are 16.16 fixed point.
constexpr int kPrecision = 7;
constexpr int kOne = 1 << kPrecision;

// Where the filter samples along one axis of n source texels for m destination pixels:
// the first position, the step, and how many pixels at each end clamp to the edge.
struct Axis {
    int start = 0, step = 0, before = 0, after = 0;

    Axis(int n, int m) {
        step = static_cast<int>((static_cast<std::uint32_t>(n) << 16) / static_cast<std::uint32_t>(m));
        // The first pixel's centre, rounded as the renderer rounds it, back at the texel origin.
        const std::int64_t half = static_cast<std::int64_t>(step) * 0x8000;
        start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
        int at = start;
        for (int i = 0; i < m; ++i, at += step) {
            if (at < 0)
                ++before;
            else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > n - 2)
                ++after;
        }
    }
    static int Index(int at) { return static_cast<int>(static_cast<std::uint32_t>(at) >> 16); }
    static int Fraction(int at) { return static_cast<int>(static_cast<std::uint32_t>(at >> (16 - kPrecision)) & (kOne - 1)); }
};

// The two blends the renderer gives a white texel of alpha `a` over a pixel (see the class).
inline Uint32 PixelAlphaBlend(Uint32 d, unsigned a) {
    if (a == 0) return d;
    if (a == 255) return 0xFFFFFFFFu;
    const unsigned keep = 255 - a, s = 255 * a >> 8;
    const unsigned r = s + (((d >> 16) & 0xFFu) * keep >> 8), g = s + (((d >> 8) & 0xFFu) * keep >> 8);
    const unsigned b = s + ((d & 0xFFu) * keep >> 8), alpha = s + ((d >> 24) * keep >> 8);
    return (alpha << 24) | (r << 16) | (g << 8) | b;
}

struct TintedBlend {
    unsigned r, g, b, a;
    bool colour, alpha;
    explicit TintedBlend(SDL_Color c)
        : r(c.r), g(c.g), b(c.b), a(c.a), colour(c.r != 255 || c.g != 255 || c.b != 255), alpha(c.a != 255) {}
    Uint32 operator()(Uint32 d, unsigned texel) const {
        unsigned sr = colour ? r : 255, sg = colour ? g : 255, sb = colour ? b : 255;
        const unsigned sa = alpha ? texel * a / 255 : texel;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        const unsigned keep = 255 - sa;
        const unsigned dr = sr + keep * ((d >> 16) & 0xFFu) / 255, dg = sg + keep * ((d >> 8) & 0xFFu) / 255;
        const unsigned db = sb + keep * (d & 0xFFu) / 255, da = sa + keep * (d >> 24) / 255;
        return (da << 24) | (dr << 16) | (dg << 8) | db;
    }
};

bool IsArgb(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu &&
           f.Amask == 0xFF000000u;
}

// The renderer's test of whether a float rectangle meets another (an empty one never does).
bool Meets(const SDL_FRect& a, float width, float height) {
    if (a.w <= 0 || a.h <= 0 || width <= 0 || height <= 0) return false;
    float lo = std::max(a.x, 0.0f), hi = std::min(a.x + a.w, width);
    if (hi <= lo) return false;
    lo = std::max(a.y, 0.0f);
    hi = std::min(a.y + a.h, height);
    return hi > lo;
}

}  // namespace

SoftwareGlyphs::SoftwareGlyphs(SDL_Surface* surface, const GlyphAtlas& atlas) : surface_(surface), atlas_(atlas) {}

// The atlas rectangle the corners name, as the renderer truncates it.
static SDL_Rect SourceOf(const SDL_Vertex& a, const SDL_Vertex& b, int width, int height) {
    SDL_Rect s;
    s.x = static_cast<int>(a.tex_coord.x * width);
    s.y = static_cast<int>(a.tex_coord.y * height);
    s.w = static_cast<int>(b.tex_coord.x * width - s.x);
    s.h = static_cast<int>(b.tex_coord.y * height - s.y);
    return s;
}

void SoftwareGlyphs::TriangleList(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, int count) {
    SDL_RenderFlush(renderer);
    auto toRenderer = [&](const SDL_Vertex* corners, int n) {
        SDL_RenderGeometry(renderer, texture, corners, n, nullptr, 0);
        SDL_RenderFlush(renderer);
    };
    WalkTriangleList(
        v, count, true,
        [&](const int* prev, const int* k, const SDL_FRect& d, int a, int b) {
            const SDL_Rect s = SourceOf(v[a], v[b], atlas_.width(), atlas_.height());
            const SDL_Color c = v[k[0]].color;
            if (s.w != 0 && s.h != 0) {
                if (s.w > 0 && s.h > 0 && Copy(s, d, c)) return;
            } else if (d.w != 0 && d.h != 0) {
                if (SoftwareFill(surface_).BlendFillRect(d, c)) return;
            } else {
                return;  // nothing drawn
            }
            const SDL_Vertex corners[6] = {v[prev[0]], v[prev[1]], v[prev[2]], v[k[0]], v[k[1]], v[k[2]]};
            toRenderer(corners, 6);
        },
        [&](const int* t) {
            const SDL_Vertex corners[3] = {v[t[0]], v[t[1]], v[t[2]]};
            toRenderer(corners, 3);
        });
}

bool SoftwareGlyphs::Copy(const SDL_Rect& s, const SDL_FRect& d, SDL_Color color) {
#ifndef __MMX__
    return false;  // the renderer's untinted blend is another blitter's there (not x86)
#endif
    if (!IsArgb(*surface_->format) || !atlas_.loaded()) return false;
    // The rectangle copy's own clipping: the source to the atlas, nothing when the
    // destination misses the screen.
    SDL_Rect source;
    const SDL_Rect whole{0, 0, atlas_.width(), atlas_.height()};
    if (!SDL_IntersectRect(&s, &whole, &source)) return true;
    if (!Meets(d, static_cast<float>(surface_->w), static_cast<float>(surface_->h))) return true;
    for (float v : {d.x, d.y, d.w, d.h})
        if (!(v > -65536.0f && v < 65536.0f)) return false;
    const SDL_Rect destination{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w),
                               static_cast<int>(d.h)};
    if (source.w == destination.w && source.h == destination.h)
        Unscaled(source, destination, color);
    else if (destination.w > 0 && destination.h > 0)
        return Scaled(source, destination, color);
    return true;
}

bool SoftwareGlyphs::Scaled(const SDL_Rect& s, const SDL_Rect& d, SDL_Color color) {
    const Axis across(s.w, d.w), down(s.h, d.h);
    const int x0 = std::max(d.x, 0), x1 = std::min(d.x + d.w, surface_->w);
    const int y0 = std::max(d.y, 0), y1 = std::min(d.y + d.h, surface_->h);
    if (x1 <= x0 || y1 <= y0) return true;
    const std::uint8_t* texels = atlas_.coverage().data();
    const int pitch = atlas_.width();
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const TintedBlend tint(color);
    // Each visible column's texel pair and the weight of its right texel; columns past
    // either end take the edge texel alone.
    constexpr int kMaxColumns = 1024;
    if (x1 - x0 > kMaxColumns) return false;
    int index[kMaxColumns], rightWeight[kMaxColumns];
    for (int x = x0; x < x1; ++x) {
        const int j = x - d.x;
        int& at = index[x - x0];
        int& right = rightWeight[x - x0];
        if (j < across.before) {
            at = 0;
            right = 0;
        } else if (j >= d.w - across.after) {
            at = s.w - 2;
            right = kOne;
        } else {
            const int position = across.start + j * across.step;
            at = Axis::Index(position);
            right = Axis::Fraction(position);
        }
    }
    for (int y = y0; y < y1; ++y) {
        // The row pair and its weights; rows past either end take the edge row alone.
        const int i = y - d.y;
        const int at = down.start + i * down.step;
        const bool inside = !(i < down.before || i > d.h - 1 - down.after);
        const int row = inside ? Axis::Index(at) : (i < down.before ? 0 : s.h - 1);
        const int below = inside ? row + 1 : row;
        const unsigned lower = inside ? static_cast<unsigned>(Axis::Fraction(at)) : 0, upper = kOne - lower;
        const std::uint8_t* top = texels + (s.y + row) * pitch + s.x;
        const std::uint8_t* bottom = texels + (s.y + below) * pitch + s.x;
        auto column = [&](int c) { return upper * top[c] + lower * bottom[c]; };
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
        for (int x = x0; x < x1; ++x) {
            const int c = index[x - x0];
            const unsigned right = static_cast<unsigned>(rightWeight[x - x0]), left = kOne - right;
            unsigned sum = 0;
            if (left) sum += left * column(c);
            if (right) sum += right * column(c + 1);
            const unsigned texel = std::min(sum >> (2 * kPrecision), 255u);
            if (texel == 0) continue;  // either blend leaves the pixel as it is
            out[x] = tinted ? tint(out[x], texel) : PixelAlphaBlend(out[x], texel);
        }
    }
    return true;
}

void SoftwareGlyphs::Unscaled(const SDL_Rect& s, const SDL_Rect& d, SDL_Color color) {
    const int x0 = std::max(d.x, 0), x1 = std::min(d.x + s.w, surface_->w);
    const int y0 = std::max(d.y, 0), y1 = std::min(d.y + s.h, surface_->h);
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint8_t* texels = atlas_.coverage().data();
    const int pitch = atlas_.width();
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const TintedBlend tint(color);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = texels + (s.y + y - d.y) * pitch + s.x - d.x;
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
        for (int x = x0; x < x1; ++x)
            if (row[x] != 0) out[x] = tinted ? tint(out[x], row[x]) : PixelAlphaBlend(out[x], row[x]);
    }
}

}  // namespace app
