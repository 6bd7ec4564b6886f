/*
 * Turns shapes and text into triangles and gets them onto the screen, by SDL or by writing
 * straight to the surface's pixels. Begin sets the target; triangles and glyph quads then gather
 * in vertices_, and Flush draws the batch according to its one kind. Rect draws at once, so it
 * flushes the batch first to keep the painting order. The last shapes of a frame need a final
 * Flush to appear. Rounded shapes, gradients and outlines are built from Rect and Arc, and TextBox
 * from the line splitter and Text.
 */
#include "app/render/Painter.hpp"

#include "app/render/SoftwareFill.hpp"
#include "app/render/SoftwareGlyphs.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

// Angles run clockwise from straight up, as y grows downwards: 90 gives the point to the right of
// the centre and 180 the point below it.
glm::vec2 OnCircle(glm::vec2 center, float radius, float degrees) {
    // Exact on the axes, so that a quarter whose centre and radius are whole pixels ends on
    // whole pixels too (sin(180°) in floats is not 0, and the fill truncates corners).
    const float quarters = degrees / 90.0f;
    if (quarters == std::floor(quarters)) {
        constexpr float kSin[4] = {0, 1, 0, -1}, kCos[4] = {1, 0, -1, 0};
        // The second modulo brings negative angles into range: -90 is quarter -1, which becomes 3,
        // the point to the left.
        const int q = ((static_cast<int>(quarters) % 4) + 4) % 4;
        return {center.x + kSin[q] * radius, center.y - kCos[q] * radius};
    }
    float a = degrees * kDeg2Rad;
    return {center.x + std::sin(a) * radius, center.y - std::cos(a) * radius};
}

// A rectangle with its edges moved to the nearest whole pixel (at least one pixel wide and
// high), and the largest whole radius up to the one asked for that fits it.
struct PixelBox {
    float x0, y0, x1, y1, radius;
};
PixelBox SnapToPixels(const SDL_FRect& r, float radius) {
    // Rounds the edges, not the size, so neighbours that share an edge still share it. A left edge
    // of 10.4 with width 5.2 becomes 10 to 16.
    PixelBox b{std::round(r.x), std::round(r.y), std::round(r.x + r.w), std::round(r.y + r.h), 0};
    b.x1 = std::max(b.x1, b.x0 + 1);
    b.y1 = std::max(b.y1, b.y0 + 1);
    const float shorter = std::min(b.x1 - b.x0, b.y1 - b.y0);
    // Twice the radius never exceeds the shorter side, so the strips between corners cannot have
    // negative length: a box 7 pixels high allows at most 3.
    b.radius = std::clamp(std::round(radius), 0.0f, std::floor(shorter * 0.5f));
    return b;
}
}  // namespace

Painter::Painter(GlyphAtlas& atlas) : atlas_(atlas) {
    // Room for 8192 triangles before the batch has to reallocate.
    vertices_.reserve(3 * 8192);
    scratch_.reserve(256);
}

// Starts a frame. Vertices still pending from an earlier one are dropped, not drawn.
void Painter::Begin(SDL_Renderer* renderer, SDL_Surface* pixels) {
    if (renderer != renderer_)  // textures belong to the renderer that made them
        for (FillTexture& f : fills_) {
            if (f.texture) SDL_DestroyTexture(f.texture);
            f = FillTexture{};
        }
    renderer_ = renderer;
    pixels_ = pixels;
    vertices_.clear();
}

void Painter::Flush() {
    if (!renderer_ || vertices_.empty()) return;
    SDL_Texture* texture = kind_ == Kind::Text ? atlas_.Texture(renderer_) : nullptr;
    // Without a texture, SDL_RenderGeometry blends by the renderer's draw mode, so it has to be
    // set before the call.
    SDL_SetRenderDrawBlendMode(renderer_, kind_ == Kind::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // With no atlas texture the glyphs cannot be drawn; the batch is discarded so that it does not
    // mix with the next one.
    if (kind_ == Kind::Text && !texture) {
        vertices_.clear();
        return;
    }
    const int count = static_cast<int>(vertices_.size());
    // True when the batch can be written into the surface's pixels directly; otherwise it goes
    // through SDL.
    const bool direct = SoftwareFill::Usable(renderer_, pixels_);
    if (kind_ == Kind::Text && direct) {
        SoftwareGlyphs(pixels_, atlas_).TriangleList(renderer_, texture, vertices_.data(), count);
    } else if (direct) {
        SoftwareFill(pixels_).TriangleList(renderer_, vertices_.data(), count, kind_ == Kind::Blended);
    } else {
        // With no index list, each three consecutive vertices form a triangle.
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), count, nullptr, 0);
    }
    vertices_.clear();
}

// Larger circles get more segments, between 12 and 64 for a full turn. Radius 40 gives 30, and a
// quarter of that is 7.5, rounded up to 8. The sweep may be negative.
int Painter::Segments(float radius, float sweepDegrees) {
    int full = std::clamp(static_cast<int>(radius * 0.75f), 12, 64);
    return std::max(2, static_cast<int>(std::ceil(full * std::abs(sweepDegrees) / 360.0f)));
}

void Painter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, SDL_Color color) {
    // A batch is drawn with a single kind, so the kind is settled before the corners are added.
    UseSolid(color, color);
    SolidVertex(a, color);
    SolidVertex(b, color);
    SolidVertex(c, color);
}

// Corners go around the outline in order. The split runs from a to c, so that diagonal has to lie
// inside the shape.
void Painter::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, SDL_Color color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

// The painter has to be destroyed before its renderer, because SDL_DestroyRenderer frees that
// renderer's textures itself.
Painter::~Painter() {
    for (FillTexture& f : fills_)
        if (f.texture) SDL_DestroyTexture(f.texture);
}

// Blends a large area by copying from a texture filled with one solid colour. Alpha is applied at
// copy time, so one texture serves every opacity of its colour. Returns false when SDL fails, and
// Rect then tries its next way.
bool Painter::TranslucentFill(const SDL_FRect& r, SDL_Color color) {
    int w = static_cast<int>(std::ceil(r.w)), h = static_cast<int>(std::ceil(r.h));
    FillTexture* use = nullptr;
    for (FillTexture& f : fills_)
        if (f.texture && f.color.r == color.r && f.color.g == color.g && f.color.b == color.b && f.width >= w &&
            f.height >= h)
            use = &f;
    if (!use) {
        // The least recently used slot takes the new colour, at least the size of the target.
        use = &fills_[0];
        for (FillTexture& f : fills_)
            if (f.lastUse < use->lastUse) use = &f;
        int outputW = 0, outputH = 0;
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        // At least as large as the output, so later fills of this colour up to that size reuse the
        // texture.
        int tw = std::max(w, outputW), th = std::max(h, outputH);
        // A slot that is already large enough keeps its texture and is only repainted.
        if (!use->texture || use->width < tw || use->height < th) {
            if (use->texture) SDL_DestroyTexture(use->texture);
            use->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, tw, th);
            use->width = tw;
            use->height = th;
            // The slot is left without a texture, which the search above skips and the next use of
            // the slot creates again.
            if (!use->texture) return false;
            SDL_SetTextureBlendMode(use->texture, SDL_BLENDMODE_BLEND);
        }
        // One 32-bit value per pixel, red in the highest used byte: (0xE7, 0x1D, 0x36) becomes
        // 0xE71D36. The row length passed below is therefore the width times 4.
        fillPixels_.assign(static_cast<std::size_t>(use->width) * use->height,
                           (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b);
        SDL_UpdateTexture(use->texture, nullptr, fillPixels_.data(), use->width * 4);
        use->color = color;
    }
    // A growing counter, not a time; the slot with the smallest value is the one replaced.
    use->lastUse = ++fillClock_;
    SDL_SetTextureAlphaMod(use->texture, color.a);
    // Source and destination have the same whole-pixel size, so the copy is not scaled.
    SDL_Rect source{0, 0, w, h};
    SDL_FRect destination{r.x, r.y, static_cast<float>(w), static_cast<float>(h)};
    return SDL_RenderCopyF(renderer_, use->texture, &source, &destination) == 0;
}

void Painter::Rect(const SDL_FRect& r, SDL_Color color) {
    // Begin has to have supplied a renderer; empty or negative sizes draw nothing.
    if (r.w <= 0 || r.h <= 0 || !renderer_) return;
    // Axis-aligned fills skip the triangle path: the software renderer fills them directly.
    Flush();
    if (color.a == 255 && SoftwareFill::Usable(renderer_, pixels_)) {
        // SDL may still hold queued commands. They have to run before pixels are written directly,
        // or they would land on top of this fill later.
        SDL_RenderFlush(renderer_);
        if (SoftwareFill(pixels_).FillRect(r, color)) return;
    }
    // Large translucent areas try the direct blend first and then the texture. Each attempt that
    // returns false falls through to the next one.
    if (color.a != 255 && r.w * r.h >= kTextureFillArea) {
        if (SoftwareFill::Usable(renderer_, pixels_)) {
            SDL_RenderFlush(renderer_);
            if (SoftwareFill(pixels_).BlendRect(r, color)) return;
        }
        if (TranslucentFill(r, color)) return;
    }
    // Reached by small translucent fills, and by large ones for which both attempts above failed.
    if (color.a != 255 && SoftwareFill::Usable(renderer_, pixels_)) {
        SDL_RenderFlush(renderer_);
        if (SoftwareFill(pixels_).BlendFillRect(r, color)) return;
    }
    // Last resort for whatever the direct paths did not take.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void Painter::Gradient(const SDL_FRect& r, SDL_Color top, SDL_Color bottom) {
    if (r.w <= 0 || r.h <= 0) return;
    // Bands of one colour each, at most 256 of them (no step of a channel is skipped).
    int bands = std::clamp(static_cast<int>(r.h), 1, 256);
    for (int i = 0; i < bands; ++i) {
        // Runs from 0 on the first band to 1 on the last, so both end colours appear exactly. A
        // single band takes the top colour and avoids dividing by zero.
        float t = bands > 1 ? static_cast<float>(i) / (bands - 1) : 0;
        auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        SDL_Color c{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
        // A band's lower edge is computed just like the next band's upper edge, so they meet
        // without gap or overlap. At 300 pixels and 256 bands, some are 1 high and others 2.
        float y0 = std::round(r.y + r.h * i / bands), y1 = std::round(r.y + r.h * (i + 1) / bands);
        Rect({r.x, y0, r.w, y1 - y0}, c);
    }
}

// Fans out from the first point, which suits convex outlines. Fewer than three points draw
// nothing.
void Painter::Polygon(const glm::vec2* points, int count, SDL_Color color) {
    for (int i = 1; i + 1 < count; ++i) Triangle(points[0], points[i], points[i + 1], color);
}

// The pieces of a rounded shape have whole-pixel edges: the rectangle fill truncates each
// piece's corner and size on its own, so pieces meeting at a fraction of a pixel could leave
// an unfilled column between them (or overlap, blending twice).
void Painter::RoundedRect(const SDL_FRect& r, float radius, SDL_Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    const PixelBox b = SnapToPixels(r, radius);
    const float w = b.x1 - b.x0, h = b.y1 - b.y0, k = b.radius;
    // Below one whole pixel of radius there are no corners to round.
    if (k < 1) {
        Rect({b.x0, b.y0, w, h}, color);
        return;
    }
    // Pieces that do not overlap, so a translucent panel blends once everywhere: the middle
    // column, the two side strips and the four corner quarters.
    if (w > 2 * k) Rect({b.x0 + k, b.y0, w - 2 * k, h}, color);
    // When the height is exactly twice the radius the corners meet and no side strips remain. A 20
    // by 10 box with radius 4 has a middle of 12 by 10 and two strips of 4 by 2.
    if (h > 2 * k) {
        Rect({b.x0, b.y0 + k, k, h - 2 * k}, color);
        Rect({b.x1 - k, b.y0 + k, k, h - 2 * k}, color);
    }
    // Top right, bottom right, bottom left, top left: clockwise like the angles, so corner times
    // 90 is each quarter's start.
    const glm::vec2 centers[4] = {{b.x1 - k, b.y0 + k}, {b.x1 - k, b.y1 - k}, {b.x0 + k, b.y1 - k}, {b.x0 + k, b.y0 + k}};
    for (int corner = 0; corner < 4; ++corner) Arc(centers[corner], k, 0, 90.0f * corner, 90.0f, color);
}

void Painter::RoundedOutline(const SDL_FRect& r, float radius, float width, SDL_Color color) {
    if (r.w <= 0 || r.h <= 0 || width <= 0) return;
    const PixelBox b = SnapToPixels(r, radius);
    const float w = b.x1 - b.x0, h = b.y1 - b.y0, k = b.radius;
    // At least one pixel and at most half the shorter side, so opposite sides do not overlap: a
    // width of 9 on a box 20 by 7 becomes 3.
    const float line = std::clamp(std::round(width), 1.0f, std::max(1.0f, std::floor(std::min(w, h) * 0.5f)));
    // Reaches 0 when the line is as thick as the radius; Arc then draws solid quarters.
    const float inner = std::max(0.0f, k - line);
    // Straight sides, then the four corners as ring quarters.
    Rect({b.x0 + k, b.y0, w - 2 * k, line}, color);
    Rect({b.x0 + k, b.y1 - line, w - 2 * k, line}, color);
    Rect({b.x0, b.y0 + k, line, h - 2 * k}, color);
    Rect({b.x1 - line, b.y0 + k, line, h - 2 * k}, color);
    const glm::vec2 centers[4] = {{b.x1 - k, b.y0 + k}, {b.x1 - k, b.y1 - k}, {b.x0 + k, b.y1 - k}, {b.x0 + k, b.y0 + k}};
    for (int corner = 0; corner < 4; ++corner) Arc(centers[corner], k, inner, 90.0f * corner, 90.0f, color);
}

void Painter::Circle(glm::vec2 center, float radius, SDL_Color color) { Arc(center, radius, 0, 0, 360, color); }

// Draws pie slices from the centre when inner is 0 or less, and ring pieces otherwise. A negative
// sweep runs anticlockwise.
void Painter::Arc(glm::vec2 center, float outer, float inner, float startDegrees, float sweepDegrees,
                  SDL_Color color) {
    if (outer <= 0 || sweepDegrees == 0) return;
    int n = Segments(outer, sweepDegrees);
    for (int i = 0; i < n; ++i) {
        // Both angles come from the index, not from a running sum, so errors do not build up along
        // the arc.
        float a0 = startDegrees + sweepDegrees * i / n;
        float a1 = startDegrees + sweepDegrees * (i + 1) / n;
        glm::vec2 o0 = OnCircle(center, outer, a0), o1 = OnCircle(center, outer, a1);
        if (inner <= 0) {
            Triangle(center, o0, o1, color);
        } else {
            Quad(o0, o1, OnCircle(center, inner, a1), OnCircle(center, inner, a0), color);
        }
    }
}

void Painter::Line(glm::vec2 a, glm::vec2 b, float width, SDL_Color color) {
    glm::vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points give no direction, and the division below would be by zero.
    if (length <= 0) return;
    // The direction turned by a quarter and scaled to half the width: d = (30, 40) with width 10
    // gives (-4, 3), which is 5 long. The ends are flat and stop at a and b.
    glm::vec2 side = glm::vec2(-d.y, d.x) * (0.5f * width / length);
    Quad(a + side, b + side, b - side, a - side, color);
}

// The atlas gives its metrics at kBakedSize, so text of size 24 gets half of them.
float Painter::LineHeight(float size) const {
    return (atlas_.ascent() + atlas_.descent() + atlas_.lineGap()) * size / GlyphAtlas::kBakedSize;
}

// The pen is on the baseline at the left of the text. The returned pen stands after the last
// glyph, so a further call can continue the line; line breaks are not handled here.
glm::vec2 Painter::Text(std::string_view utf8, glm::vec2 pen, float size, SDL_Color color) {
    if (!atlas_.loaded()) return pen;
    Use(Kind::Text);
    float k = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // NextCodepoint moves i forward, which is why the loop has no step of its own, and Find
        // sets k anew for each glyph.
        const GlyphAtlas::Glyph& g = atlas_.Find(GlyphAtlas::NextCodepoint(utf8, i), size, k);
        // Glyphs without an area, such as a space, add no vertices but still move the pen.
        if (g.x1 > g.x0) {
            glm::vec2 p0{pen.x + g.x0 * k, pen.y + g.y0 * k};
            glm::vec2 p1{pen.x + g.x1 * k, pen.y + g.y1 * k};
            Vertex(p0, color, g.u0, g.v0);
            Vertex({p1.x, p0.y}, color, g.u1, g.v0);
            Vertex(p1, color, g.u1, g.v1);
            Vertex(p0, color, g.u0, g.v0);
            Vertex(p1, color, g.u1, g.v1);
            Vertex({p0.x, p1.y}, color, g.u0, g.v1);
        }
        pen.x += g.advance * k;
    }
    return pen;
}

// Takes the four corners already placed, clockwise from the glyph's top left, so a caller can
// rotate or bend the glyph. The two triangles share the diagonal from p[0] to p[2].
void Painter::GlyphQuad(const glm::vec2* p, const GlyphAtlas::Glyph& g, SDL_Color color) {
    Use(Kind::Text);
    Vertex(p[0], color, g.u0, g.v0);
    Vertex(p[1], color, g.u1, g.v0);
    Vertex(p[2], color, g.u1, g.v1);
    Vertex(p[0], color, g.u0, g.v0);
    Vertex(p[2], color, g.u1, g.v1);
    Vertex(p[3], color, g.u0, g.v1);
}

template <class LineFn>
void Painter::ForEachLine(std::string_view utf8, float size, float maxWidth, bool wrap, LineFn line) const {
    wrap = wrap && atlas_.loaded();  // without glyphs every line is 0 wide
    std::size_t start = 0;
    // The comparison includes the end, so empty text yields one empty line and a closing line
    // break yields an empty last line.
    while (start <= utf8.size()) {
        std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        std::string_view paragraph = utf8.substr(start, end - start);
        // Greedy breaks at spaces: a line ends at the last space before the box's width; a
        // word wider than the box stands on its own line. One pass over the text: widths are
        // summed glyph by glyph as MeasureLine sums them, so the breaks are the same.
        while (wrap && maxWidth > 0) {
            // The last space up to which the line still fits.
            std::size_t cut = std::string_view::npos;
            bool fits = true;
            float width = 0, scale = 0;
            for (std::size_t i = 0; i < paragraph.size();) {
                if (paragraph[i] == ' ') {
                    // At a space, width covers the text before it. With words 40 wide, spaces 10
                    // and a box of 100, "aaa bbb ccc" has 40 and then 90 at its spaces, so the cut
                    // is at the second one.
                    if (width > maxWidth) {
                        if (cut == std::string_view::npos) cut = i;  // the first space: a long first word
                        fits = false;
                        break;
                    }
                    cut = i;
                }
                width += atlas_.Find(GlyphAtlas::NextCodepoint(paragraph, i), size, scale).advance * scale;
            }
            // Also catches a last word that overflows with no space after it: fits is still true,
            // but the width is too large, and the line is cut at the last space.
            if (fits && width <= maxWidth) break;  // the rest is one line
            if (cut == std::string_view::npos) break;  // one word, wider than the box
            line(paragraph.substr(0, cut));
            // Drops the space at the break. The paragraph gets shorter each time round, so the
            // loop ends.
            paragraph = paragraph.substr(cut + 1);
        }
        line(paragraph);
        start = end + 1;
    }
}

// Uses the same splitter as the drawing in TextBox, so the count and the lines drawn agree. The
// widest output is optional and may be null.
int Painter::CountLines(std::string_view utf8, float size, float maxWidth, bool wrap, float* widest) const {
    int count = 0;
    float most = 0;
    ForEachLine(utf8, size, maxWidth, wrap, [&](std::string_view line) {
        ++count;
        most = std::max(most, atlas_.MeasureLine(line, size));
    });
    if (widest) *widest = most;
    return count;
}

// The distance between baselines counts once less than the lines, and a single ascent and descent
// closes the block, so no gap is added after the last line.
float Painter::BlockHeight(int lines, float size, float lineSpacing) const {
    float k = size / GlyphAtlas::kBakedSize;
    return (lines - 1) * LineHeight(size) * lineSpacing + (atlas_.ascent() + atlas_.descent()) * k;
}

void Painter::TextBox(std::string_view utf8, const SDL_FRect& r, float size, SDL_Color color, TextAlign horizontal,
                      TextAlign vertical, float lineSpacing, bool wrap) {
    if (!atlas_.loaded() || utf8.empty() || size <= 0) return;
    // The lines are counted before any is drawn, because the vertical alignment needs the height
    // of the whole block.
    int lines = CountLines(utf8, size, r.w, wrap);
    float textHeight = BlockHeight(lines, size, lineSpacing);
    float top = vertical == TextAlign::Start    ? r.y
                : vertical == TextAlign::Center ? r.y + (r.h - textHeight) * 0.5f
                                                : r.y + r.h - textHeight;
    // Text expects a baseline, which lies one ascent below the block's top.
    float baseline = top + atlas_.ascent() * size / GlyphAtlas::kBakedSize;
    float step = LineHeight(size) * lineSpacing;
    ForEachLine(utf8, size, r.w, wrap, [&](std::string_view line) {
        // Each line is aligned by its own width. A line wider than the box is not clipped:
        // centred, it sticks out equally on both sides.
        float width = atlas_.MeasureLine(line, size);
        float x = horizontal == TextAlign::Start    ? r.x
                  : horizontal == TextAlign::Center ? r.x + (r.w - width) * 0.5f
                                                    : r.x + r.w - width;
        Text(line, {x, baseline}, size, color);
        baseline += step;
    });
}

}  // namespace app
