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

// The plane mark is drawn translucent over the map cards: each of its pixels is covered by
// one piece only (an overlap would blend twice and show lighter), at a few places and sizes.
TEST(IconsTest, ATranslucentPlaneBlendsEachPixelOnce) {
    std::string error;
    auto target = app::DrawTarget::CreateHeadless(160, 120, error);
    ASSERT_TRUE(target) << error;
    app::GlyphAtlas atlas;
    app::Painter painter(atlas);
    const SDL_FRect places[] = {{3.4f, 5.7f, 48, 32}, {60.5f, 2.2f, 60.3f, 40.9f}, {7.8f, 45.1f, 96.6f, 71.3f}};
    for (bool direct : {false, true})
        for (const SDL_FRect& r : places) {
            SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
            SDL_RenderClear(target->renderer());
            painter.Begin(target->renderer(), direct ? target->surface() : nullptr);
            ASSERT_TRUE(app::Icons::Draw(painter, "plane", r, {255, 255, 255, 0xAA}));
            painter.Flush();
            SDL_RenderFlush(target->renderer());
            // Seen from above, each row of the plane is one run of pixels: a gap between a
            // wing and the body splits it.
            int lit = 0, twice = 0, splitRows = 0;
            for (int y = 0; y < 120; ++y) {
                int runs = 0;
                bool before = false;
                for (int x = 0; x < 160; ++x) {
                    const SDL_Color p = target->ReadPixel(x, y);
                    const bool on = p.r != 0;
                    runs += on && !before ? 1 : 0;
                    before = on;
                    if (!on) continue;
                    ++lit;
                    if (p.r > 0xAA + 2) ++twice;  // one blend over black gives about 0xAA
                }
                splitRows += runs > 1 ? 1 : 0;
            }
            const char* path = direct ? "direct" : "renderer";
            EXPECT_GT(lit, 100) << path << " at " << r.x << ", " << r.y;
            EXPECT_EQ(twice, 0) << path << " at " << r.x << ", " << r.y << " size " << r.w;
            EXPECT_EQ(splitRows, 0) << path << " at " << r.x << ", " << r.y << " size " << r.w;
        }
}

}  // namespace
