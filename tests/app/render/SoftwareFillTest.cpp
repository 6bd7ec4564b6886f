#include "app/render/DrawTarget.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Painter.hpp"
#include "app/render/SoftwareFill.hpp"
#include "app/render/WorldPass.hpp"

#include <gtest/gtest.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Two targets of the same size: what the software renderer draws, and what the direct
// fill draws, compared pixel for pixel.
class SoftwareFillTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 61, kHeight = 47;  // odd sizes, so clipping is not symmetric

    void SetUp() override {
        std::string error;
        byRenderer = app::DrawTarget::CreateHeadless(kWidth, kHeight, error);
        direct = app::DrawTarget::CreateHeadless(kWidth, kHeight, error);
        ASSERT_TRUE(byRenderer && direct) << error;
        for (app::DrawTarget* t : {byRenderer.get(), direct.get()}) {
            SDL_SetRenderDrawColor(t->renderer(), 10, 20, 30, 255);
            SDL_RenderClear(t->renderer());
            SDL_SetRenderDrawBlendMode(t->renderer(), SDL_BLENDMODE_NONE);
        }
    }

    // The number of pixels where the two targets differ.
    int Differences() const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                SDL_Color a = byRenderer->ReadPixel(x, y), b = direct->ReadPixel(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++count;
            }
        return count;
    }
    // Whether the two surfaces hold the same bytes (after what was queued is drawn).
    bool Same() const {
        SDL_RenderFlush(byRenderer->renderer());
        SDL_RenderFlush(direct->renderer());
        const SDL_Surface* a = byRenderer->surface();
        const SDL_Surface* b = direct->surface();
        return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
    }
    void Clear() {
        for (app::DrawTarget* t : {byRenderer.get(), direct.get()}) {
            SDL_RenderClear(t->renderer());
            SDL_RenderFlush(t->renderer());
        }
    }

    std::unique_ptr<app::DrawTarget> byRenderer, direct;
};

TEST_F(SoftwareFillTest, IsUsableOnlyForAnUnclippedUnscaledSoftwareSurface) {
    EXPECT_TRUE(app::SoftwareFill::Usable(direct->renderer(), direct->surface()));
    EXPECT_FALSE(app::SoftwareFill::Usable(direct->renderer(), nullptr));
    SDL_Rect clip{1, 1, 10, 10};
    SDL_RenderSetClipRect(direct->renderer(), &clip);
    EXPECT_FALSE(app::SoftwareFill::Usable(direct->renderer(), direct->surface()));
    SDL_RenderSetClipRect(direct->renderer(), nullptr);
    SDL_RenderSetScale(direct->renderer(), 2, 2);
    EXPECT_FALSE(app::SoftwareFill::Usable(direct->renderer(), direct->surface()));
}

TEST_F(SoftwareFillTest, RandomTrianglesGiveTheRenderersPixelsExactly) {
    // Corners anywhere from well off the surface to well past it, with fractions, both
    // windings, slivers and triangles sharing edges (where the top-left rule decides).
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> x(-30, kWidth + 30), y(-30, kHeight + 30), unit(0, 1);
    app::SoftwareFill fill(direct->surface());
    for (int i = 0; i < 3000; ++i) {
        SDL_Vertex v[3];
        SDL_Color color{static_cast<Uint8>(i * 7), static_cast<Uint8>(i * 13), static_cast<Uint8>(i * 29), 255};
        for (SDL_Vertex& corner : v) corner = SDL_Vertex{{x(random), y(random)}, color, {0, 0}};
        if (i % 3 == 0) v[2].position = {v[0].position.x + unit(random), v[1].position.y};  // thin or level
        if (i % 5 == 0) {  // whole-pixel corners: centres land on edges
            for (SDL_Vertex& corner : v)
                corner.position = {std::floor(corner.position.x), std::floor(corner.position.y)};
        }
        Clear();
        SDL_RenderGeometry(byRenderer->renderer(), nullptr, v, 3, nullptr, 0);
        ASSERT_TRUE(fill.Triangle(v[0].position, v[1].position, v[2].position, color)) << i;
        ASSERT_TRUE(Same()) << "triangle " << i << ": (" << v[0].position.x << ", " << v[0].position.y << ") ("
                            << v[1].position.x << ", " << v[1].position.y << ") (" << v[2].position.x << ", "
                            << v[2].position.y << ")";
    }
}

// A background where every channel takes many values, so blends meet many destinations.
void Stripes(app::DrawTarget& target, int width, int height) {
    SDL_SetRenderDrawBlendMode(target.renderer(), SDL_BLENDMODE_NONE);
    for (int x = 0; x < width; ++x) {
        SDL_SetRenderDrawColor(target.renderer(), Uint8(x * 5), Uint8(255 - x * 3), Uint8(x * 11), 255);
        SDL_RenderDrawLine(target.renderer(), x, 0, x, height - 1);
    }
    SDL_RenderFlush(target.renderer());
}

TEST_F(SoftwareFillTest, RandomTranslucentTrianglesGiveTheRenderersPixelsExactly) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> x(-30, kWidth + 30), y(-30, kHeight + 30);
    std::uniform_int_distribution<int> byte(0, 255);
    const Uint8 alphas[] = {0, 1, 127, 128, 129, 254, 255};
    app::SoftwareFill fill(direct->surface());
    for (int i = 0; i < 1500; ++i) {
        SDL_Vertex v[3];
        const Uint8 alpha = i % 2 ? alphas[i / 2 % 7] : Uint8(byte(random));
        SDL_Color color{Uint8(byte(random)), Uint8(byte(random)), Uint8(byte(random)), alpha};
        for (SDL_Vertex& corner : v) corner = SDL_Vertex{{x(random), y(random)}, color, {0, 0}};
        Stripes(*byRenderer, kWidth, kHeight);
        Stripes(*direct, kWidth, kHeight);
        SDL_SetRenderDrawBlendMode(byRenderer->renderer(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(byRenderer->renderer(), nullptr, v, 3, nullptr, 0);
        ASSERT_TRUE(fill.BlendTriangle(v[0].position, v[1].position, v[2].position, color)) << i;
        ASSERT_TRUE(Same()) << "triangle " << i << " alpha " << int(alpha) << ": (" << v[0].position.x << ", "
                            << v[0].position.y << ") (" << v[1].position.x << ", " << v[1].position.y << ") ("
                            << v[2].position.x << ", " << v[2].position.y << ")";
    }
}

TEST_F(SoftwareFillTest, TranslucentRectanglesGiveTheRenderersBlendedFillExactly) {
    struct Case {
        SDL_FRect rect;
        Uint8 alpha;
    };
    const Case cases[] = {
        {{0, 0, kWidth, kHeight}, 200},      // the whole surface
        {{3.7f, 2.2f, 10.9f, 5.5f}, 1},      // fractions truncate
        {{-4.5f, -3.9f, 9.2f, 8.1f}, 128},   // off the top left
        {{55.2f, 40.6f, 20, 20}, 254},       // off the bottom right
        {{12.3f, 14.8f, 0.4f, 0.2f}, 77},    // thinner than a pixel: one pixel
        {{20, 10, 7, 9}, 0},                 // nothing shows
        {{20, 10, 7, 9}, 255},               // opaque
    };
    app::SoftwareFill fill(direct->surface());
    for (const Case& c : cases) {
        const SDL_Color color{240, 17, 99, c.alpha};
        Stripes(*byRenderer, kWidth, kHeight);
        Stripes(*direct, kWidth, kHeight);
        SDL_SetRenderDrawBlendMode(byRenderer->renderer(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(byRenderer->renderer(), color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(byRenderer->renderer(), &c.rect);
        ASSERT_TRUE(fill.BlendFillRect(c.rect, color));
        EXPECT_TRUE(Same()) << "alpha " << int(c.alpha) << " at " << c.rect.x << ", " << c.rect.y;
    }
}

TEST_F(SoftwareFillTest, CornersTooFarOffTheSurfaceAreLeftToTheRenderer) {
    app::SoftwareFill fill(direct->surface());
    SDL_Color red{255, 0, 0, 255};
    EXPECT_FALSE(fill.Triangle({-1e6f, 10}, {30, 5}, {30, 40}, red));
    EXPECT_FALSE(fill.Triangle({10, 10}, {NAN, 5}, {30, 40}, red));
    EXPECT_TRUE(fill.Triangle({10, 10}, {20, 20}, {30, 30}, red));  // flat: nothing, but done
    EXPECT_EQ(Differences(), 0);
}

// A camera looking straight at squares: pairs of triangles make axis-aligned rectangles,
// which the renderer fills by its own rectangle rounding; the pass must follow it there too.
TEST_F(SoftwareFillTest, TheWorldPassDrawsTheSamePixelsWithAndWithoutTheSurface) {
    app::WorldView view;
    view.eye = {0.37f, 0.21f, -3};
    view.viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), float(kWidth) / kHeight, 0.3f, 100.0f) *
                          glm::lookAtLH(view.eye, view.eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    view.viewport = {0, 0, float(kWidth), float(kHeight)};
    // Split along the diagonal from the top left to the bottom right, as the renderer's test
    // for rectangles expects.
    const std::vector<glm::vec3> square = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    auto draw = [&](app::DrawTarget& target, SDL_Surface* pixels) {
        app::WorldPass pass;
        pass.Begin(view);
        for (int i = 0; i < 12; ++i) {
            glm::mat4 model = glm::translate(glm::mat4(1), {i % 4 - 1.5f, i / 4 - 1.0f, 0.1f * i});
            model = glm::rotate(model, glm::radians(i % 3 == 0 ? 0.0f : 17.0f * i), glm::vec3(0, 1, 0.3f));
            model = glm::scale(model, glm::vec3(0.45f));
            pass.AddMesh(square.data(), int(square.size()), model, {i / 12.0f, 1 - i / 12.0f, 0.5f, 1});
        }
        pass.Finish(target.renderer(), pixels);
    };
    draw(*byRenderer, nullptr);
    draw(*direct, direct->surface());
    EXPECT_EQ(Differences(), 0);
    // Something was drawn: the centre is not the clear colour.
    SDL_Color centre = direct->ReadPixel(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(centre.r == 10 && centre.g == 20 && centre.b == 30);
}

TEST(SoftwareFillBlendTest, LargeTranslucentRectanglesGiveTheRenderersPixelsExactly) {
    // Large enough for the painter's texture path; a striped background so that every
    // channel meets many destination values.
    constexpr int kW = 200, kH = 120;
    std::string error;
    auto byRenderer = app::DrawTarget::CreateHeadless(kW, kH, error);
    auto direct = app::DrawTarget::CreateHeadless(kW, kH, error);
    ASSERT_TRUE(byRenderer && direct) << error;
    app::GlyphAtlas atlas;  // not loaded: only shapes are drawn
    app::Painter painter(atlas);
    struct Case {
        SDL_FRect rect;
        SDL_Color color;
    };
    const Case cases[] = {
        {{0, 0, kW, kH}, {0, 0, 0, 153}},                   // a full-screen veil
        {{10.6f, 5.3f, 170.2f, 100.7f}, {20, 33, 61, 230}},  // fractional corners and size
        {{-30.5f, -12.2f, 150, 140}, {255, 128, 7, 1}},      // off the top left
        {{90.9f, 40.1f, 150, 100}, {9, 250, 130, 254}},      // off the bottom right
        {{5, 5, 190, 110}, {200, 100, 50, 128}},             // the renderer's own half-alpha path
    };
    for (const Case& c : cases) {
        for (app::DrawTarget* t : {byRenderer.get(), direct.get()}) {
            painter.Begin(t->renderer(), t == direct.get() ? t->surface() : nullptr);
            for (int x = 0; x < kW; x += 3)
                painter.Rect({float(x), 0, 3, float(kH)}, {Uint8(x * 5), Uint8(255 - x), Uint8(x * 11), 255});
            painter.Rect(c.rect, c.color);
            painter.Flush();
            SDL_RenderFlush(t->renderer());
        }
        SDL_Surface* a = byRenderer->surface();
        SDL_Surface* b = direct->surface();
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0)
            << "alpha " << int(c.color.a) << " at " << c.rect.x << ", " << c.rect.y;
    }
}

// What the painter queues as blended triangles (rounded panels, rings, discs, slanted quads
// and quads the renderer takes for rectangles) draws the same with and without the surface.
TEST(SoftwarePainterTest, TranslucentShapesGiveTheRenderersPixelsExactly) {
    constexpr int kW = 120, kH = 90;
    std::string error;
    auto byRenderer = app::DrawTarget::CreateHeadless(kW, kH, error);
    auto direct = app::DrawTarget::CreateHeadless(kW, kH, error);
    ASSERT_TRUE(byRenderer && direct) << error;
    app::GlyphAtlas atlas;  // not loaded: only shapes are drawn
    app::Painter painter(atlas);
    for (app::DrawTarget* t : {byRenderer.get(), direct.get()}) {
        Stripes(*t, kW, kH);
        painter.Begin(t->renderer(), t == direct.get() ? t->surface() : nullptr);
        painter.RoundedRect({5.5f, 4.2f, 60.3f, 40.7f}, 12, {20, 33, 61, 230});
        painter.RoundedOutline({30.1f, 20.6f, 70, 50}, 15, 4.5f, {255, 255, 255, 128});
        painter.Circle({90.4f, 25.7f}, 18.2f, {231, 29, 54, 90});
        painter.Arc({40, 70}, 16, 9, -30, 250, {255, 210, 63, 200});
        painter.Quad({60, 60}, {100, 55}, {110, 85}, {70, 88}, {9, 250, 130, 40});
        painter.Rect({-10, 50, 30.5f, 20.5f}, {0, 0, 0, 153});  // a small rectangle: no texture
        painter.Triangle({10, 80}, {30, 60}, {50, 89}, {40, 50, 60, 255});  // opaque among them
        painter.Flush();
        SDL_RenderFlush(t->renderer());
    }
    SDL_Surface* a = byRenderer->surface();
    SDL_Surface* b = direct->surface();
    EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0);
}

TEST(SoftwareFillRectTest, OpaqueRectanglesGiveTheRenderersPixelsExactly) {
    constexpr int kW = 40, kH = 30;
    std::string error;
    auto byRenderer = app::DrawTarget::CreateHeadless(kW, kH, error);
    auto direct = app::DrawTarget::CreateHeadless(kW, kH, error);
    ASSERT_TRUE(byRenderer && direct) << error;
    app::GlyphAtlas atlas;
    app::Painter painter(atlas);
    const SDL_FRect rects[] = {
        {0, 0, kW, kH},             // the whole surface
        {3.7f, 2.2f, 10.9f, 5.5f},  // fractions truncate
        {-4.5f, -3.9f, 9.2f, 8.1f}, // off the top left: truncated towards zero
        {35.2f, 25.6f, 20, 20},     // off the bottom right
        {12.3f, 14.8f, 0.4f, 0.2f}, // thinner than a pixel: one pixel
        {50, 10, 5, 5},             // wholly outside
    };
    for (const SDL_FRect& r : rects) {
        for (app::DrawTarget* t : {byRenderer.get(), direct.get()}) {
            SDL_SetRenderDrawColor(t->renderer(), 10, 20, 30, 255);
            SDL_RenderClear(t->renderer());
            painter.Begin(t->renderer(), t == direct.get() ? t->surface() : nullptr);
            painter.Rect(r, {200, 100, 50, 255});
            painter.Flush();
            SDL_RenderFlush(t->renderer());
        }
        SDL_Surface* a = byRenderer->surface();
        SDL_Surface* b = direct->surface();
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0)
            << r.x << ", " << r.y << " size " << r.w << " x " << r.h;
    }
}

}  // namespace

namespace {

// Text drawn by the renderer and drawn straight into the surface, compared byte for byte
// after each line: sizes that scale the atlas up and down and that copy it unscaled (the
// baked heights), before and after the first scaled copy; fractional and off-screen places;
// white, translucent, tinted and dark colours.
TEST(SoftwareGlyphsTest, TextGivesTheRenderersPixelsExactly) {
    constexpr int kW = 220, kH = 160;
    std::string error;
    auto byRenderer = app::DrawTarget::CreateHeadless(kW, kH, error);
    auto direct = app::DrawTarget::CreateHeadless(kW, kH, error);
    ASSERT_TRUE(byRenderer && direct) << error;
    // One atlas each: a texture belongs to one renderer, with what it has done since.
    app::GlyphAtlas atlasA, atlasB;
    ASSERT_TRUE(atlasA.Load(app::GlyphAtlas::kDefaultFont, error) && atlasB.Load(app::GlyphAtlas::kDefaultFont, error))
        << error;
    app::Painter byRendererPainter(atlasA), directPainter(atlasB);
    Stripes(*byRenderer, kW, kH);
    Stripes(*direct, kW, kH);
    struct Line {
        const char* text;
        glm::vec2 pen;
        float size;
        SDL_Color color;
    };
    const Line lines[] = {
        {"UNSCALED", {4, 40}, app::GlyphAtlas::kSmallFace, {255, 255, 255, 255}},  // before any scaling
        {"Ag 1", {10.4f, 80.7f}, 20.5f, {255, 255, 255, 255}},                     // scaled down
        {"UNSCALED", {4, 120}, app::GlyphAtlas::kSmallFace, {255, 255, 255, 255}},  // after scaling
        {"Big", {60.2f, 150.3f}, 130, {255, 255, 255, 200}},                        // scaled up, translucent
        {"Tint", {-13.6f, 30.1f}, 41, {255, 158, 28, 255}},                         // off the left edge
        {"shadow", {150.5f, 12.2f}, 26, {20, 33, 61, 120}},                         // off the top and right
        {"low", {100, 175}, 60, {9, 250, 130, 254}},                                // off the bottom
        {"3X", {30.9f, 100.1f}, app::GlyphAtlas::kLargeFace, {255, 255, 255, 180}},  // unscaled, translucent
        {"tiny", {80, 60}, 4, {255, 255, 255, 255}},                                // glyphs a few pixels wide
        {"EDGE", {190.5f, 170}, app::GlyphAtlas::kSmallFace, {255, 255, 255, 255}},  // unscaled, off two edges
    };
    for (const Line& line : lines) {
        byRendererPainter.Begin(byRenderer->renderer(), nullptr);
        byRendererPainter.Text(line.text, line.pen, line.size, line.color);
        byRendererPainter.Flush();
        SDL_RenderFlush(byRenderer->renderer());
        directPainter.Begin(direct->renderer(), direct->surface());
        directPainter.Text(line.text, line.pen, line.size, line.color);
        directPainter.Flush();
        SDL_RenderFlush(direct->renderer());
        SDL_Surface* a = byRenderer->surface();
        SDL_Surface* b = direct->surface();
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                SDL_Color p = byRenderer->ReadPixel(x, y), q = direct->ReadPixel(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) {
                    if (differ++ < 3)
                        ADD_FAILURE() << line.text << " at " << x << ", " << y << ": " << int(p.r) << " " << int(p.g)
                                      << " " << int(p.b) << " " << int(p.a) << " against " << int(q.r) << " "
                                      << int(q.g) << " " << int(q.b) << " " << int(q.a);
                }
            }
        ASSERT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0)
            << line.text << ": " << differ << " pixels differ";
    }
}

}  // namespace
