#include "app/render/DrawTarget.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Icons.hpp"
#include "app/render/Painter.hpp"

#include <gtest/gtest.h>

namespace {

// Every icon draws inside the largest centred square of its rectangle, and draws something.
TEST(IconsTest, EachIconDrawsInsideItsSquare) {
    std::string error;
    auto target = app::DrawTarget::CreateHeadless(120, 80, error);
    ASSERT_TRUE(target) << error;
    app::GlyphAtlas atlas;  // icons need no font
    app::Painter painter(atlas);
    const char* names[] = {"heart", "coin", "star", "lock", "gear", "pause", "play", "film", "chest", "plane",
                           "swords", "circle", "ring", "disc"};
    for (const char* name : names) {
        SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target->renderer());
        painter.Begin(target->renderer());
        // A 100x60 rectangle at (10, 10): the square is x 30..90, y 10..70.
        ASSERT_TRUE(app::Icons::Draw(painter, name, {10, 10, 100, 60}, {255, 255, 255, 255})) << name;
        painter.Flush();
        int inside = 0, outside = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                SDL_Color p = target->ReadPixel(x, y);
                bool lit = p.r || p.g || p.b;
                bool inSquare = x >= 29 && x <= 90 && y >= 9 && y <= 70;
                (inSquare ? inside : outside) += lit ? 1 : 0;
            }
        EXPECT_GT(inside, 200) << name;
        EXPECT_EQ(outside, 0) << name;
    }
    EXPECT_FALSE(app::Icons::Draw(painter, "no-such-icon", {0, 0, 10, 10}, {255, 255, 255, 255}));
    EXPECT_FALSE(app::Icons::Known(""));
}

}  // namespace
