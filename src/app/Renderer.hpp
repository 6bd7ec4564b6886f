#pragma once
#include "app/GlyphAtlas.hpp"
#include "app/Painter.hpp"
#include "app/WorldPass.hpp"

#include <SDL.h>

#include <functional>

namespace host {
class Engine;
}

namespace app {

// Draws an engine's frame: the world seen by each enabled camera in depth order, then the
// interface canvases on top. Shared by the window and the headless runner.
class Renderer {
public:
    explicit Renderer(GlyphAtlas& atlas);

    void Draw(host::Engine& engine, SDL_Renderer* target, int width, int height);

    // Drawn over everything else (the built-in demo's title until the game has screens).
    using Overlay = std::function<void(Painter&, int width, int height)>;
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    int trianglesLastFrame() const { return triangles_; }
    WorldPass& world() { return world_; }
    Painter& painter() { return painter_; }

private:
    void DrawSky(int width, int height);

    GlyphAtlas& atlas_;
    WorldPass world_;
    Painter painter_;
    Overlay overlay_;
    SDL_Renderer* target_ = nullptr;
    int triangles_ = 0;
};

}  // namespace app
