#include "app/render/DrawTarget.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Renderer.hpp"
#include "app/render/TextLimit.hpp"
#include "host/render/RenderSettings.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/RawImage.hpp"
#include "host/ui/ScrollRect.hpp"
#include "host/ui/Text.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

namespace {

constexpr SDL_Color kSky{10, 20, 30, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};

// A 100x100 screen with a canvas at scale 1 (no scaler): reference units are pixels, and
// interface positions count from the bottom left while pixels are read from the top left.
class CanvasPainterTest : public ::testing::Test {
protected:
    static constexpr int kSize = 100;

    void SetUp() override {
        std::string error;
        target = app::DrawTarget::CreateHeadless(kSize, kSize, error);
        ASSERT_TRUE(target) << error;
        ASSERT_TRUE(atlas.Load(app::GlyphAtlas::kDefaultFont, error)) << error;
        auto& settings = world.engine.Get<host::RenderSettings>();
        settings.skyTopColor = settings.skyHorizonColor = {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1};
        host::GameObject& go = world.Create("Canvas");
        go.AddComponent<host::RectTransform>();
        canvas = &go.AddComponent<host::Canvas>();
    }

    // An image filling a rectangle given by its lower-left corner and size in pixels.
    host::Image& AddImage(host::Component& parent, glm::vec2 lowerLeft, glm::vec2 size, host::Color color = {1, 0, 0, 1}) {
        host::RectTransform& rt = world.MakeRect("Image", parent, {0, 0}, {0, 0}, lowerLeft + size * 0.5f, size, false);
        auto& image = rt.gameObject().AddComponent<host::Image>();
        image.color = color;
        return image;
    }

    void Draw() {
        world.Step();
        renderer.Draw(world.engine, target->renderer(), kSize, kSize);
    }
    bool Is(int x, int y, SDL_Color c) {
        SDL_Color p = target->ReadPixel(x, y);
        return p.r == c.r && p.g == c.g && p.b == c.b;
    }

    test::UiWorld world{kSize, kSize};
    std::unique_ptr<app::DrawTarget> target;
    app::GlyphAtlas atlas;
    app::Renderer renderer{atlas};
    host::Canvas* canvas = nullptr;
};

TEST_F(CanvasPainterTest, AnImageCoversItsRectangleCountedFromTheBottomLeft) {
    AddImage(*canvas, {10, 20}, {30, 40});  // pixels x 10..40, y from the top 40..80
    Draw();
    EXPECT_TRUE(Is(11, 79, kRed));
    EXPECT_TRUE(Is(39, 41, kRed));
    EXPECT_TRUE(Is(11, 38, kSky));  // above it
    EXPECT_TRUE(Is(11, 81, kSky));  // below it
    EXPECT_TRUE(Is(41, 60, kSky));
}

TEST_F(CanvasPainterTest, FilledImagesShowTheirShareFromTheirOrigin) {
    struct Case {
        host::Image::FillMethod method;
        int origin;
        float amount;
        int redX, redY, skyX, skyY;  // one pixel inside the fill, one outside it
    };
    // The image covers the whole screen.
    const Case cases[] = {
        {host::Image::FillMethod::Horizontal, 0, 0.25f, 20, 50, 30, 50},   // from the left
        {host::Image::FillMethod::Horizontal, 1, 0.25f, 80, 50, 70, 50},   // from the right
        {host::Image::FillMethod::Vertical, 0, 0.25f, 50, 80, 50, 70},     // from the bottom
        {host::Image::FillMethod::Vertical, 1, 0.25f, 50, 20, 50, 30},     // from the top
        // Radial from the top, clockwise: a quarter is the upper right quadrant.
        {host::Image::FillMethod::Radial360, 2, 0.25f, 75, 25, 25, 25},
        {host::Image::FillMethod::Radial360, 2, 0.5f, 75, 75, 25, 75},
    };
    host::Image& image = AddImage(*canvas, {0, 0}, {100, 100});
    image.ImageType = host::Image::Type::Filled;
    for (const Case& c : cases) {
        image.Method = c.method;
        image.FillOrigin = c.origin;
        image.FillAmount = c.amount;
        Draw();
        EXPECT_TRUE(Is(c.redX, c.redY, kRed)) << int(c.method) << " origin " << c.origin << " " << c.amount;
        EXPECT_TRUE(Is(c.skyX, c.skyY, kSky)) << int(c.method) << " origin " << c.origin << " " << c.amount;
    }
    image.FillClockwise = false;  // a quarter counter-clockwise from the top: upper left
    image.FillAmount = 0.25f;
    Draw();
    EXPECT_TRUE(Is(25, 25, kRed));
    EXPECT_TRUE(Is(75, 25, kSky));
}

TEST_F(CanvasPainterTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    AddImage(*canvas, {0, 0}, {60, 100}, {1, 0, 0, 1});
    AddImage(*canvas, {40, 0}, {60, 100}, {0, 1, 0, 1});  // later sibling: on top where they overlap
    host::GameObject& topObject = world.Create("Top");  // a second canvas, drawn later
    topObject.AddComponent<host::RectTransform>();
    host::Canvas& top = topObject.AddComponent<host::Canvas>();
    top.SortingOrder = 5;
    AddImage(top, {45, 45}, {10, 10}, {0, 0, 1, 1});
    Draw();
    EXPECT_TRUE(Is(30, 20, kRed));
    EXPECT_TRUE(Is(50, 20, {0, 255, 0, 255}));
    EXPECT_TRUE(Is(50, 50, {0, 0, 255, 255}));
    // Lowering the top canvas below the first one hides its image under the green one.
    top.SortingOrder = -1;
    Draw();
    EXPECT_TRUE(Is(50, 50, {0, 255, 0, 255}));
}

TEST_F(CanvasPainterTest, HiddenElementsAndClearColoursDrawNothing) {
    host::Image& hidden = AddImage(*canvas, {0, 0}, {50, 50});
    hidden.gameObject().SetActive(false);
    AddImage(*canvas, {50, 50}, {50, 50}, {1, 0, 0, 0});
    host::Image& faded = AddImage(*canvas, {0, 50}, {50, 50});
    faded.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Is(25, 75, kSky));
    EXPECT_TRUE(Is(75, 25, kSky));
    EXPECT_TRUE(Is(25, 25, kSky));
}

TEST_F(CanvasPainterTest, AScrollViewClipsItsContentToTheViewport) {
    host::RectTransform& view = world.MakeRect("View", *canvas, {0, 0}, {0, 0}, {50, 50}, {40, 40}, true);
    auto& scroll = view.gameObject().AddComponent<host::ScrollRect>();
    scroll.Viewport = &view;
    // Content far wider than the view: only the part inside the view (30..70) shows.
    host::Image& content = AddImage(view, {-50, -50}, {140, 140});
    scroll.Content = &content.rectTransform();
    Draw();
    EXPECT_TRUE(Is(50, 50, kRed));
    EXPECT_TRUE(Is(31, 31, kRed));
    EXPECT_TRUE(Is(25, 50, kSky));
    EXPECT_TRUE(Is(50, 75, kSky));
}

TEST_F(CanvasPainterTest, TextDrawsInsideItsRectangleAndBestFitShrinksIt) {
    host::RectTransform& box = world.MakeRect("Label", *canvas, {0, 0}, {0, 0}, {50, 50}, {80, 30}, false);
    auto& text = box.gameObject().AddComponent<host::Text>();
    text.SetText("WWWWWWWW");
    text.color = {1, 0, 0, 1};  // dark enough to have no shadow
    text.FontSize = 40;
    auto redPixels = [&](int x0, int x1) {
        int count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = x0; x < x1; ++x)
                if (Is(x, y, kRed)) ++count;
        return count;
    };
    Draw();
    // Too wide at 40: it runs past the rectangle (10..90) on both sides.
    EXPECT_GT(redPixels(0, 10), 0);
    text.BestFit = true;
    text.MinSize = 4;
    text.MaxSize = 40;
    Draw();
    EXPECT_EQ(redPixels(0, 10), 0);
    EXPECT_EQ(redPixels(90, 100), 0);
    EXPECT_GT(redPixels(10, 90), 20);
}

// A text of megabytes (a broken translation) is drawn as its first TextLimit::kMaxBytes with
// "..." after them, logged once, and laid out with the same line breaks as before.
TEST_F(CanvasPainterTest, AHugeTextIsDrawnCutWithAnEllipsisAndLoggedOnce) {
    host::RectTransform& box = world.MakeRect("Label", *canvas, {0, 0}, {0, 0}, {50, 50}, {90, 90}, false);
    auto& text = box.gameObject().AddComponent<host::Text>();
    text.color = {1, 0, 0, 1};
    text.FontSize = 8;
    text.Align = host::Text::Alignment::UpperLeft;
    std::string huge;
    while (huge.size() < (4u << 20)) huge += "LONG WORDS WRAP ";
    auto pixels = [&] {
        std::vector<SDL_Color> all;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) all.push_back(target->ReadPixel(x, y));
        return all;
    };
    auto same = [](const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
        return true;
    };

    text.SetText(huge.substr(0, app::TextLimit::kMaxBytes) + "...");
    Draw();
    const std::vector<SDL_Color> expected = pixels();
    text.SetText(huge);
    Draw();
    Draw();
    EXPECT_TRUE(same(pixels(), expected));
    int cutLines = 0;
    for (const std::string& line : world.engine.log().Lines())
        if (line.rfind("Text: a text of 4194304 bytes is drawn cut to its first 2048", 0) == 0) ++cutLines;
    EXPECT_EQ(cutLines, 1);
}

}  // namespace

namespace {

// A picture of two halves: the top rows blue, the bottom rows green.
std::shared_ptr<const host::Picture> TwoBands() {
    auto picture = std::make_shared<host::Picture>();
    picture->width = 4;
    picture->height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t rgba[4] = {0, static_cast<std::uint8_t>(y < 2 ? 0 : 255),
                                          static_cast<std::uint8_t>(y < 2 ? 255 : 0), 255};
            picture->rgba.insert(picture->rgba.end(), rgba, rgba + 4);
        }
    return picture;
}

TEST_F(CanvasPainterTest, ARawImageShowsItsPictureTopRowFirstAndItsColourWithoutOne) {
    constexpr SDL_Color kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
    host::RectTransform& withPicture =
        world.MakeRect("Picture", *canvas, {0, 0}, {0, 0}, {30, 50}, {40, 40}, false);  // x 10..50, y 30..70
    auto& raw = withPicture.gameObject().AddComponent<host::RawImage>();
    raw.Loaded = TwoBands();
    host::RectTransform& plain = world.MakeRect("Plain", *canvas, {0, 0}, {0, 0}, {80, 50}, {20, 20}, false);
    plain.gameObject().AddComponent<host::RawImage>().color = {1, 0, 0, 1};
    Draw();
    EXPECT_TRUE(Is(30, 35, kBlue));   // the picture's top half at the top
    EXPECT_TRUE(Is(30, 65, kGreen));  // its bottom half below
    EXPECT_TRUE(Is(80, 50, kRed));    // no picture: the colour
    EXPECT_TRUE(Is(5, 50, kSky));

    raw.Loaded.reset();  // the picture let go: its texture goes, the colour (white) shows
    Draw();
    EXPECT_TRUE(Is(30, 35, SDL_Color{255, 255, 255, 255}));
}

}  // namespace
