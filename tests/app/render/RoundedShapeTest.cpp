#include "app/render/DrawTarget.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Painter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kW = 170, kH = 120;
constexpr SDL_Color kBackground{200, 200, 200, 255};

struct Shape {
    SDL_FRect rect;
    float radius;
    float line;  // 0: a filled rounded rectangle, else an outline this wide
};

// Signed distance from a point to the rounded rectangle (negative inside).
float Distance(const Shape& s, float px, float py) {
    const float radius = std::min(s.radius, std::min(s.rect.w, s.rect.h) * 0.5f);
    const float hx = s.rect.w * 0.5f, hy = s.rect.h * 0.5f;
    const float qx = std::abs(px - (s.rect.x + hx)) - (hx - radius);
    const float qy = std::abs(py - (s.rect.y + hy)) - (hy - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool Near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Rounded shapes at fractional places and sizes, opaque and translucent, by the renderer and
// straight into its surface: every pixel well inside the shape is covered by exactly one of
// its pieces (a gap keeps the background, an overlap blends a translucent colour twice), and
// nothing is drawn well outside it. Pixels within two of the edge are left out: the edge is
// moved to whole pixels and the corners are polygons.
TEST(RoundedShapeTest, FractionalRoundedShapesHaveNoGapOrOverlapInside) {
    const Shape shapes[] = {
        {{10.6f, 7.3f, 100.5f, 40.8f}, 12, 0},       // the middle column's end falls between pixels
        {{3.2f, 60.5f, 61.7f, 21.4f}, 10.7f, 0},     // a pill
        {{70.45f, 55.9f, 83.3f, 50.3f}, 24.6f, 0},   // a button mid-animation
        {{120.5f, 5.5f, 30.5f, 30.5f}, 15.25f, 0},   // round
        {{12.7f, 88.4f, 60.6f, 29.3f}, 12.6f, 8.5f},  // a ring
    };
    const SDL_Color colors[] = {{20, 33, 61, 255}, {0, 0, 100, 128}};
    std::string error;
    auto target = app::DrawTarget::CreateHeadless(kW, kH, error);
    ASSERT_TRUE(target) << error;
    app::GlyphAtlas atlas;  // not loaded: only shapes are drawn
    app::Painter painter(atlas);
    for (bool direct : {false, true})
        for (const SDL_Color& color : colors) {
            SDL_SetRenderDrawColor(target->renderer(), kBackground.r, kBackground.g, kBackground.b, 255);
            SDL_RenderClear(target->renderer());
            painter.Begin(target->renderer(), direct ? target->surface() : nullptr);
            for (const Shape& s : shapes) {
                if (s.line > 0)
                    painter.RoundedOutline(s.rect, s.radius, s.line, color);
                else
                    painter.RoundedRect(s.rect, s.radius, color);
            }
            painter.Flush();
            SDL_RenderFlush(target->renderer());
            // One blend of the colour over the background.
            const auto once = [&](Uint8 c, Uint8 d) { return static_cast<Uint8>((c * color.a + d * (255 - color.a)) / 255); };
            const SDL_Color covered{once(color.r, kBackground.r), once(color.g, kBackground.g),
                                    once(color.b, kBackground.b), 255};
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    bool inside = false, outside = true;
                    for (const Shape& s : shapes) {
                        const float d = Distance(s, x + 0.5f, y + 0.5f);
                        inside = inside || (d < -2 && (s.line == 0 || d > 2 - s.line));
                        outside = outside && (d > 2 || (s.line > 0 && d < -s.line - 2));
                    }
                    const SDL_Color p = target->ReadPixel(x, y);
                    if ((inside && !Near(p, covered, 3)) || (outside && !Near(p, kBackground, 0))) {
                        if (++wrong <= 5)
                            ADD_FAILURE() << (direct ? "direct" : "renderer") << ", alpha " << int(color.a)
                                          << ": pixel " << x << ", " << y << " is " << int(p.r) << " " << int(p.g)
                                          << " " << int(p.b) << (inside ? " inside" : " outside");
                    }
                }
            EXPECT_EQ(wrong, 0) << (direct ? "direct" : "renderer") << ", alpha " << int(color.a);
        }
}

}  // namespace
