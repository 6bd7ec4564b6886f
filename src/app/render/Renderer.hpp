#pragma once
#include "app/render/CanvasPainter.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/render/ModelCache.hpp"
#include "app/render/Painter.hpp"
#include "app/render/TextLimit.hpp"
#include "app/render/WorldPass.hpp"

#include <SDL.h>


namespace host {
class Camera;
class Engine;
class RenderSettings;
class TextMesh;
}  // namespace host

namespace app {

// Draws an engine's frame, shared by the window and the headless runner:
//  1. the sky gradient of the render settings over the whole screen;
//  2. each enabled camera in depth order (lowest first): a solid-colour camera fills its
//     rect with its background colour (blended by its alpha, so a clear background leaves
//     the sky), a depth-only one draws over what is there; then the shown renderers on the
//     layers it sees (primitives, and composite models through the ModelCache), flat-shaded
//     and depth-sorted, the live particles as small squares, and the text meshes over them.
//     A material's colour is tinted by its "_TintColor", brightened by its "_EmissionColor",
//     and fogs towards its "_FogColor" when it has one (else the settings' fog colour);
//  3. the interface canvases on top (see CanvasPainter).
// Buffers are reused: a steady frame allocates nothing.
class Renderer {
public:
    explicit Renderer(GlyphAtlas& atlas);

    // `pixels`, when given, is the surface a software `target` draws into (DrawTarget::surface):
    // the world's opaque triangles are then filled straight into it, pixel for pixel as
    // the renderer would fill them, and much faster.
    void Draw(host::Engine& engine, SDL_Renderer* target, int width, int height, SDL_Surface* pixels = nullptr);

    // Draws one camera alone into the whole target, over its background colour (a clear
    // background shows the sky); no canvas. For pictures rendered off-screen.
    void DrawShot(host::Engine& engine, const host::Camera& camera, SDL_Renderer* target, int width, int height,
                  SDL_Surface* pixels);

    int trianglesLastFrame() const { return triangles_; }
    WorldPass& world() { return world_; }
    Painter& painter() { return painter_; }

private:
    void DrawHorizonHaze(const host::RenderSettings& settings, int width, int height);
    void DrawCamera(host::Engine& engine, const host::Camera& camera, const host::RenderSettings* settings);
    void DrawCameraInto(host::Engine& engine, const host::Camera& camera, const host::RenderSettings* settings,
                        const SDL_FRect& rect);
    void DrawTextMesh(const host::TextMesh& text, const WorldView& view);

    GlyphAtlas& atlas_;
    WorldPass world_;
    Painter painter_;
    CanvasPainter canvas_{painter_};
    ModelCache models_;
    SDL_Renderer* target_ = nullptr;
    SDL_Surface* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    int triangles_ = 0;
    TextLimit textLimit_;
};

}  // namespace app
