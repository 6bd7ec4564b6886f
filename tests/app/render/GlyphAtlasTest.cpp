#include "app/render/GlyphAtlas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> Decode(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) out.push_back(app::GlyphAtlas::NextCodepoint(text, i));
    return out;
}

TEST(GlyphAtlasTest, DecodesUtf8AndReadsMalformedBytesAsQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"AZ", {'A', 'Z'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},  // "été"
        {"\xE2\x82\xAC", {0x20AC}},                // the euro sign, three bytes
        {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},     // four bytes
        {"\xC3", {'?'}},                           // cut short at the end
        {"\xC3(", {'?', '('}},                     // a continuation byte missing
        {"\x80x", {'?', 'x'}},                     // a stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

TEST(GlyphAtlasTest, MeasuresLinesFromEitherFaceAtTheSizeAsked) {
    app::GlyphAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(app::GlyphAtlas::kDefaultFont, error)) << error;
    // Widths grow with the size, whichever face a size is drawn from, and agree across the
    // switch from the small face to the large one to within a pixel or two.
    float small = atlas.MeasureLine("SKYRUSH", app::GlyphAtlas::kSmallFaceUpTo);
    float large = atlas.MeasureLine("SKYRUSH", app::GlyphAtlas::kSmallFaceUpTo + 0.01f);
    EXPECT_NEAR(small, large, 2.0f);
    EXPECT_NEAR(atlas.MeasureLine("SKYRUSH", 80), 2 * atlas.MeasureLine("SKYRUSH", 40), 2.0f);
    EXPECT_EQ(atlas.MeasureLine("", 40), 0.0f);
    // A code point the atlas lacks is drawn, and measured, as '?'.
    EXPECT_FLOAT_EQ(atlas.MeasureLine("\xE2\x82\xAC", 30), atlas.MeasureLine("?", 30));
    EXPECT_GT(atlas.MeasureLine("\xC3\xA9", 30), 0.0f);  // é is in the atlas
}

TEST(GlyphAtlasTest, AMissingFontFileIsAnErrorNamingIt) {
    app::GlyphAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(atlas.loaded());
    EXPECT_EQ(atlas.MeasureLine("text", 40), 0.0f);
}

}  // namespace
