/*
 * Checks the font size and line breaks chosen for a label in a box of given width and height,
 * measured with a loaded font. Each test makes a text component in a test world, asks the fitter
 * for a layout and checks the size, wrapping and extents it reports; nothing is drawn.
 */
#include "app/render/TextFitter.hpp"

#include "app/render/GlyphAtlas.hpp"
#include "app/render/Painter.hpp"
#include "host/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Expect { OwnSize, Shrunk, Wrapped, Overflows };

struct FitCase {
    const char* text;
    int fontSize;
    float width, height;
    Expect expect;
};

class TextFitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here keeps the test body from running, so no text is measured without a
        // font.
        ASSERT_TRUE(atlas.Load(app::GlyphAtlas::kDefaultFont, error)) << error;
    }
    host::Text& MakeText(const char* s, int size) {
        host::Text& text = world.Create(s).AddComponent<host::Text>();
        text.SetText(s);
        text.FontSize = size;
        return text;
    }

    test::TestWorld world;
    app::GlyphAtlas atlas;
    // Members are constructed top down: the painter is built from the atlas and the fitter from
    // the painter, so these three must stay in this order.
    app::Painter painter{atlas};
    app::TextFitter fitter{painter};
};

TEST_F(TextFitterTest, ATextShrinksToFitThenWraps) {
    // The two TOUCHEZ cases differ only in height: wrapped lines fit in 200 but not in 50. The
    // long word has no space to break at, so even a height of 400 does not help it.
    for (const FitCase c : {
             FitCase{"PLAY", 60, 400, 120, Expect::OwnSize},
             FitCase{"CONTINUER", 60, 300, 120, Expect::Shrunk},            // one word: smaller, one line
             FitCase{"TOUCHEZ POUR JOUER", 64, 400, 200, Expect::Wrapped},  // too long even at the minimum
             FitCase{"TOUCHEZ POUR JOUER", 64, 400, 50, Expect::Overflows},
             FitCase{"UNBREAKABLEWORDTHATISFARTOOLONG", 60, 200, 400, Expect::Overflows},
         }) {
        host::Text& text = MakeText(c.text, c.fontSize);
        const app::TextLayout layout = fitter.Fit(text, c.width, c.height, 1);
        const std::string what = std::string(c.text) + " in " + std::to_string(c.width);
        EXPECT_GE(layout.size, app::TextFitter::MinimumSize(text)) << what;
        EXPECT_LE(layout.size, c.fontSize) << what;
        switch (c.expect) {
            case Expect::OwnSize:
                EXPECT_EQ(layout.size, c.fontSize) << what;
                EXPECT_FALSE(layout.wrap) << what;
                break;
            case Expect::Shrunk:
                EXPECT_LT(layout.size, c.fontSize) << what;
                EXPECT_FALSE(layout.wrap) << what;
                EXPECT_EQ(layout.lines, 1) << what;
                // One size up would not fit.
                EXPECT_GT(atlas.MeasureLine(c.text, layout.size + 1), c.width + 0.5f) << what;
                break;
            case Expect::Wrapped:
                EXPECT_TRUE(layout.wrap) << what;
                EXPECT_GT(layout.lines, 1) << what;
                break;
            case Expect::Overflows:
                EXPECT_FALSE(layout.fits) << what;
                EXPECT_EQ(layout.size, app::TextFitter::MinimumSize(text)) << what;
                break;
        }
        // An overflowing text may exceed its box, so extents are checked for the others only, with
        // 0.5 of slack: a box 300 wide accepts up to 300.5.
        if (c.expect != Expect::Overflows) {
            EXPECT_TRUE(layout.fits) << what;
            EXPECT_LE(layout.width, c.width + 0.5f) << what;
            EXPECT_LE(layout.height, c.height + 0.5f) << what;
        }
    }
}

// A best-fit text keeps its own range: the largest size from MaxSize down to MinSize, wrapped.
TEST_F(TextFitterTest, ABestFitTextUsesItsOwnRange) {
    host::Text& text = MakeText("LEVEL COMPLETE", 40);
    text.BestFit = true;
    text.MinSize = 10;
    text.MaxSize = 90;
    const app::TextLayout wide = fitter.Fit(text, 2000, 200, 1);
    // 90 is above the FontSize of 40: with BestFit on, MaxSize is the upper bound instead.
    EXPECT_EQ(wide.size, 90);
    const app::TextLayout narrow = fitter.Fit(text, 120, 40, 1);
    EXPECT_TRUE(narrow.fits);
    EXPECT_LT(narrow.size, 40);
    EXPECT_GE(narrow.size, 10);
}

}  // namespace
