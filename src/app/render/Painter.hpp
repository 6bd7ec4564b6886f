#pragma once
#include "app/render/GlyphAtlas.hpp"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace app {

enum class TextAlign { Start, Center, End };

// Flat 2D shapes and text in screen pixels (origin top left), batched in order: opaque and
// translucent shapes go out untextured and text with the glyph atlas, one draw call per run
// of one kind.
// Buffers are kept between frames.
class Painter {
public:
    explicit Painter(GlyphAtlas& atlas);
    ~Painter();
    Painter(const Painter&) = delete;

    // `pixels`, when given, is the surface a software renderer draws into: opaque shapes
    // are then filled straight into it, with the renderer's own pixels (see SoftwareFill).
    void Begin(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
    void Flush();  // draws what was added since the last flush

    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, SDL_Color color);
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, SDL_Color color);  // corners in order
    void Rect(const SDL_FRect& r, SDL_Color color);
    // A vertical blend from the top colour to the bottom colour.
    void Gradient(const SDL_FRect& r, SDL_Color top, SDL_Color bottom);
    void RoundedRect(const SDL_FRect& r, float radius, SDL_Color color);
    void RoundedOutline(const SDL_FRect& r, float radius, float width, SDL_Color color);
    void Polygon(const glm::vec2* points, int count, SDL_Color color);  // convex, as a fan
    void Circle(glm::vec2 center, float radius, SDL_Color color);
    // A ring or a filled sector: angles in degrees, 0 at the top, growing clockwise.
    void Arc(glm::vec2 center, float outer, float inner, float startDegrees, float sweepDegrees, SDL_Color color);
    // A thick segment.
    void Line(glm::vec2 a, glm::vec2 b, float width, SDL_Color color);

    // One line of text with its baseline starting at pen; returns the pen after it.
    glm::vec2 Text(std::string_view utf8, glm::vec2 pen, float size, SDL_Color color);
    // Lines separated by '\n' (and, with wrap, broken between words to fit the width),
    // aligned inside a rectangle.
    void TextBox(std::string_view utf8, const SDL_FRect& r, float size, SDL_Color color, TextAlign horizontal,
                 TextAlign vertical, float lineSpacing = 1.0f, bool wrap = false);
    // The lines TextBox would draw, and the widest of them.
    int CountLines(std::string_view utf8, float size, float maxWidth, bool wrap, float* widest = nullptr) const;
    // The height of that many lines: the last one without its line gap.
    float BlockHeight(int lines, float size, float lineSpacing) const;
    float LineHeight(float size) const;
    // One glyph on four screen corners: top left, top right, bottom right, bottom left.
    void GlyphQuad(const glm::vec2* corners, const GlyphAtlas::Glyph& glyph, SDL_Color color);

    GlyphAtlas& atlas() { return atlas_; }
    int verticesQueued() const { return static_cast<int>(vertices_.size()); }

private:
    void Vertex(glm::vec2 p, SDL_Color c, float u, float v) { vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {u, v}}); }
    void SolidVertex(glm::vec2 p, SDL_Color c) { vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}}); }
    // What a run of vertices is: each kind goes out in its own draw call, since the software
    // renderer fills opaque shapes much faster than blended ones.
    enum class Kind { Opaque, Blended, Text };
    // Flushes when the kind of what comes next differs from what is queued.
    void Use(Kind kind) {
        if (kind != kind_ && !vertices_.empty()) Flush();
        kind_ = kind;
    }
    void UseSolid(SDL_Color a, SDL_Color b) { Use(a.a == 255 && b.a == 255 ? Kind::Opaque : Kind::Blended); }
    static int Segments(float radius, float sweepDegrees);
    // Calls line(text) for every line of the laid-out text.
    template <class LineFn>
    void ForEachLine(std::string_view utf8, float size, float maxWidth, bool wrap, LineFn line) const;

    // Large translucent fills blit a texture of their colour at a constant alpha, which the
    // software renderer does several times faster than a blended fill. A few colours are kept.
    struct FillTexture {
        SDL_Texture* texture = nullptr;
        SDL_Color color{0, 0, 0, 0};
        int width = 0, height = 0;
        unsigned lastUse = 0;
    };
    static constexpr int kFillTextures = 4;
    static constexpr float kTextureFillArea = 16384;  // pixels: smaller fills blend directly
    bool TranslucentFill(const SDL_FRect& r, SDL_Color color);

    GlyphAtlas& atlas_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* pixels_ = nullptr;
    FillTexture fills_[kFillTextures];
    unsigned fillClock_ = 0;
    std::vector<Uint32> fillPixels_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<glm::vec2> scratch_;
    Kind kind_ = Kind::Opaque;
};

}  // namespace app
