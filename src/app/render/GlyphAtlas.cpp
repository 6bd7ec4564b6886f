/*
 * Turns a font file into a single coverage image holding two baked sizes of each character, and
 * serves glyph lookups, line widths and an SDL texture from it. Load must succeed first: it bakes
 * both faces, records the font's vertical metrics and keeps the pixels in memory. Texture uploads
 * those pixels when first asked and again for a different renderer, so the font is not read twice.
 * Text is decoded from UTF-8 one codepoint at a time, and Find picks the face and the factor that
 * scales its baked measures to the wanted size.
 */
#include "app/render/GlyphAtlas.hpp"

#include <stb_truetype.h>

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace app {

GlyphAtlas::~GlyphAtlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool GlyphAtlas::Load(const std::string& fontPath, std::string& error) {
    std::ifstream file(fontPath, std::ios::binary);
    if (!file) {
        error = fmt::format("{}: cannot open the font file", fontPath);
        return false;
    }
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        error = fmt::format("{}: not a TrueType font", fontPath);
        return false;
    }

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kWidth, kHeight, kWidth, 1, nullptr)) {
        error = fmt::format("{}: cannot start packing glyphs", fontPath);
        return false;
    }
    // Both faces are packed into the same image through one context, so they share its space and
    // either can fail for lack of it.
    bool ok = Bake(font, kSmallFace, &pack, small_) && Bake(font, kLargeFace, &pack, large_);
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = fmt::format("{}: the glyphs do not fit the atlas", fontPath);
        return false;
    }
    // Packing also fills an entry for characters the font lacks, so presence is asked of the font
    // itself, where glyph index 0 means missing. The space counts as present regardless.
    for (Face* face : {&small_, &large_})
        for (std::size_t i = 0; i < face->glyphs.size(); ++i)
            face->glyphs[i].present = stbtt_FindGlyphIndex(&info, static_cast<int>(kFirst + i)) != 0 || kFirst + i == ' ';

    float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale;
    // The font gives the descent as a negative number below the baseline; it is kept as a positive
    // distance.
    descent_ = -descent * scale;
    lineGap_ = gap * scale;
    pixels_ = std::move(pixels);
    // A texture from an earlier load shows the old glyphs; dropping it makes the next Texture call
    // upload the new pixels.
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    return true;
}

bool GlyphAtlas::Bake(const std::vector<unsigned char>& font, float size, void* context, Face& face) {
    auto* pack = static_cast<stbtt_pack_context*>(context);
    // Both ends of the character range are included, hence the + 1.
    std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
    if (!stbtt_PackFontRange(pack, font.data(), 0, size, static_cast<int>(kFirst), static_cast<int>(packed.size()),
                             packed.data()))
        return false;
    face.size = size;
    face.glyphs.assign(packed.size(), Glyph{});
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = face.glyphs[i];
        // Texture coordinates are fractions of the atlas; the offsets and the advance stay in
        // pixels at the baked size, which callers multiply by the scale from Find.
        g.u0 = p.x0 / float(kWidth);
        g.v0 = p.y0 / float(kHeight);
        g.u1 = p.x1 / float(kWidth);
        g.v1 = p.y1 / float(kHeight);
        g.x0 = p.xoff;
        g.y0 = p.yoff;
        g.x1 = p.xoff2;
        g.y1 = p.yoff2;
        g.advance = p.xadvance;
    }
    // Copied after the loop has filled the glyphs. Find returns it without looking at its present
    // flag.
    face.missing = face.glyphs['?' - kFirst];
    return true;
}

SDL_Texture* GlyphAtlas::Texture(SDL_Renderer* renderer) {
    // Textures cannot be shared between renderers, so the cached one is valid only for the
    // renderer that made it.
    if (texture_ && textureOwner_ == renderer) return texture_;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (pixels_.empty()) return nullptr;
    // White texels whose alpha is the glyph coverage: vertex colours tint them.
    std::vector<std::uint32_t> argb(pixels_.size());
    // A coverage of 0x80 becomes 0x80FFFFFF, half-transparent white.
    for (std::size_t i = 0; i < pixels_.size(); ++i) argb[i] = (std::uint32_t(pixels_[i]) << 24) | 0x00FFFFFFu;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!texture_) return nullptr;
    SDL_UpdateTexture(texture_, nullptr, argb.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    textureOwner_ = renderer;
    return texture_;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(std::uint32_t codepoint, float size, float& scale) const {
    const Face& face = size <= kSmallFaceUpTo ? small_ : large_;
    // Text of size 24 from a face baked at 48 would get 0.5. A face that was never baked gives 0
    // instead of a division by zero.
    scale = face.size > 0 ? size / face.size : 0;
    if (codepoint >= kFirst && codepoint <= kLast && !face.glyphs.empty()) {
        const Glyph& g = face.glyphs[codepoint - kFirst];
        if (g.present) return g;
    }
    return face.missing;
}

float GlyphAtlas::MeasureLine(std::string_view utf8, float size) const {
    if (pixels_.empty()) return 0;
    float width = 0, scale = 0;
    // NextCodepoint moves i forward, by at least one byte even on bad input, so the loop ends.
    for (std::size_t i = 0; i < utf8.size();) width += Find(NextCodepoint(utf8, i), size, scale).advance * scale;
    return width;
}

std::uint32_t GlyphAtlas::NextCodepoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    std::uint8_t b = byte(i);
    // The leading bits of the first byte tell how many bytes follow; -1 marks a byte that cannot
    // start a character. The caller must pass i inside the text.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return '?';
    }
    std::uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    for (int k = 1; k <= extra; ++k) {
        std::uint8_t c = byte(i + k);
        // Only the first byte of a broken sequence is skipped, so a valid character right after it
        // is still read.
        if ((c & 0xC0) != 0x80) {
            ++i;
            return '?';
        }
        // Each following byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

}  // namespace app
