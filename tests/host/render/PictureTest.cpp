/*
 * Decodes PNG data built in memory and checks the pixel layout, the errors for broken input and
 * the size limit. DecodePng returns an empty result on failure and explains it in the error
 * string, so the refusal tests check both.
 */
#include "host/render/Picture.hpp"

#include "support/TestPng.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Picture, DecodesAPngIntoRgbaRowsTopFirst) {
    std::string error;
    auto picture = host::Picture::DecodePng(test::Bytes(test::TestPng(8, 4, 0x11223344)), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 8);
    EXPECT_EQ(picture->height, 4);
    // Four bytes per pixel with no padding between rows: 8 x 4 x 4 = 128. The bytes below follow
    // the packed colour from its highest byte down, red first and alpha last.
    ASSERT_EQ(picture->rgba.size(), 8u * 4u * 4u);
    EXPECT_EQ(picture->rgba[0], 0x11);
    EXPECT_EQ(picture->rgba[1], 0x22);
    EXPECT_EQ(picture->rgba[2], 0x33);
    EXPECT_EQ(picture->rgba[3], 0x44);
}

TEST(Picture, RefusesWhatIsNotAWholePng) {
    const std::string png = test::TestPng(64, 64);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // A bare signature, which is 8 bytes, still counts as no PNG. At 20 bytes the data stops
    // inside the header chunk, right after the width, and is reported as damaged.
    const Case cases[] = {
        {"empty", "", "not a PNG"},
        {"text", "<html>not found</html>", "not a PNG"},
        {"signature only", png.substr(0, 8), "not a PNG"},
        {"cut in the header", png.substr(0, 20), "damaged"},
        {"cut in the pixels", png.substr(0, png.size() / 2), "damaged"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(host::Picture::DecodePng(test::Bytes(c.bytes), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(Picture, RefusesPicturesLargerThanItsLimitBeforeDecoding) {
    std::string error;
    // One pixel too wide and a single pixel high, so the side length is what gets refused, not the
    // total number of pixels.
    EXPECT_FALSE(host::Picture::DecodePng(test::Bytes(test::TestPng(host::Picture::kMaxSide + 1, 1)), error));
    EXPECT_NE(error.find("larger than 4096"), std::string::npos) << error;
}

}  // namespace
