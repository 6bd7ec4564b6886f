#pragma once
#include "app/render/Painter.hpp"
#include "app/render/TextLimit.hpp"

#include <SDL.h>

#include <memory>
#include <vector>

namespace host {
class Canvas;
class Engine;
class Image;
class RawImage;
struct Picture;
class Text;
class Transform;
}  // namespace host

namespace app {

// Draws the interface canvases over the world, lowest SortingOrder first, each tree in
// hierarchy order (later siblings on top). Elements are placed by their rectangles' world
// corners (screen pixels, bottom-left origin; a rotated element draws in its bounding box).
//
// Images: an empty sprite is the plain colour; "panel", "rounded" and "button" are rounded
// rectangles (24-unit corners), "pill" fully rounded ends, "outline" a rounded frame; the
// icon names (see Icons) draw the icon. Filled images clip horizontally or vertically from
// their origin, or sweep a sector (rings and discs as arcs). Texts are laid out in their
// rectangle with word wrapping, best fit and alignment; light text gets a dark shadow.
// The content of a scroll view is clipped to its viewport. A raw image with a picture shows
// that picture (a texture made once per picture and renderer), else its colour.
class CanvasPainter {
public:
    static constexpr float kCornerRadius = 24;  // reference units
    static constexpr float kShadowOffset = 4;

    explicit CanvasPainter(Painter& painter);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;
    // `pixels`: the surface a software `target` draws into, when known (see Painter::Begin).
    void Draw(host::Engine& engine, SDL_Renderer* target, int width, int height, SDL_Surface* pixels = nullptr);

private:
    void DrawTree(const host::Transform& t, float canvasScale);
    bool ScreenRect(const host::Transform& t, SDL_FRect& out, float& unitsToPixels, float canvasScale) const;
    void DrawImage(const host::Image& image, const SDL_FRect& r, float scale);
    void DrawRawImage(const host::RawImage& raw, const SDL_FRect& r, float scale);
    SDL_Texture* TextureOf(const std::shared_ptr<const host::Picture>& picture);
    void ForgetUnusedTextures();
    void DrawText(const host::Text& text, const SDL_FRect& r, float scale);
    void DrawShape(std::string_view sprite, const SDL_FRect& r, float scale, SDL_Color color);
    void RadialFill(const host::Image& image, const SDL_FRect& r, float scale, SDL_Color color);
    void PushClip(const SDL_FRect& r);
    void PopClip();

    Painter& painter_;
    SDL_Renderer* target_ = nullptr;
    int height_ = 0;
    std::vector<host::Canvas*> canvases_;
    std::vector<SDL_Rect> clips_;
    std::vector<glm::vec2> points_;
    struct PictureTexture {
        std::weak_ptr<const host::Picture> picture;
        const host::Picture* key = nullptr;
        SDL_Texture* texture = nullptr;
    };
    std::vector<PictureTexture> pictures_;  // made on textureRenderer_
    SDL_Renderer* textureRenderer_ = nullptr;
    TextLimit textLimit_;
};

}  // namespace app
