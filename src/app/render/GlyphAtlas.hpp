#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The glyphs of one font baked once into a texture (stb_truetype), twice: small for small
// text and large for titles, so that text at any size is scaled from a nearby size (the
// software renderer samples the nearest texel).
class GlyphAtlas {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The pixel height the line metrics below are given at.
    static constexpr float kBakedSize = 48.0f;
    // The two baked heights, and the largest text drawn from the small one.
    static constexpr float kSmallFace = 32.0f;
    static constexpr float kLargeFace = 96.0f;
    static constexpr float kSmallFaceUpTo = 40.0f;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, baked pixels
        float advance = 0;
        bool present = false;
    };

    // Loads the font file and bakes it; on failure returns false and sets error.
    bool Load(const std::string& fontPath, std::string& error);
    // The texture, created on first use for this renderer.
    SDL_Texture* Texture(SDL_Renderer* renderer);
    bool loaded() const { return !pixels_.empty(); }

    // The glyph of a code point for text `size` pixels high (or '?' when the font lacks it),
    // from the face baked nearest that size; its quad and advance times `scale` are pixels
    // at that size.
    const Glyph& Find(std::uint32_t codepoint, float size, float& scale) const;
    // Line metrics at kBakedSize pixels.
    float ascent() const { return ascent_; }    // above the baseline
    float descent() const { return descent_; }  // below the baseline (positive)
    float lineGap() const { return lineGap_; }

    // The coverage of every texel (the texture's alpha; its colour is white), row by row.
    const std::vector<std::uint8_t>& coverage() const { return pixels_; }
    int width() const { return kWidth; }
    int height() const { return kHeight; }

    // Width of one line of text at a pixel size (no line breaks).
    float MeasureLine(std::string_view utf8, float size) const;

    // Decodes one UTF-8 code point at text[i], advancing i; malformed bytes read as '?'.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

    ~GlyphAtlas();

private:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kLast = 383;  // Latin-1 and Latin Extended-A

    std::vector<std::uint8_t> pixels_;  // coverage, kWidth x kHeight
    struct Face {
        float size = 0;
        std::vector<Glyph> glyphs;  // kFirst..kLast
        Glyph missing;
    };
    bool Bake(const std::vector<unsigned char>& font, float size, void* pack, Face& face);

    Face small_, large_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureOwner_ = nullptr;
};

}  // namespace app
