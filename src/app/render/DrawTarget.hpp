#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace app {

// How a window draws: through the GPU (SDL's accelerated renderer), or in software into a
// surface in memory that goes to the window as one streaming texture a frame. Auto takes
// software when the GL driver itself rasterises in software (then our own fills are faster
// than the driver's), the GPU otherwise.
enum class RendererChoice { Auto, Software, Gpu };

// Where frames are drawn: a desktop window (resizable, high-DPI aware), headless an SDL
// software surface in memory, or the browser's canvas: a window whose frames are drawn into
// such a surface, as headless, and copied onto the canvas by Present. A window drawing in
// software also draws into such a surface and shows it as a streaming texture. The same
// renderer code draws into each.
class DrawTarget {
public:
    // A window of the given size in screen points; its drawable size may be larger.
    // `description` says which way it draws and why, for the log.
    static std::unique_ptr<DrawTarget> OpenWindow(const char* title, int width, int height, RendererChoice choice,
                                                  std::string& description, std::string& error);
    static std::unique_ptr<DrawTarget> CreateHeadless(int width, int height, std::string& error);
    // The page's canvas; its size is the one the page gives it (width and height are used when
    // the page sets none).
    static std::unique_ptr<DrawTarget> OpenCanvas(const char* title, int width, int height, std::string& error);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The software surface the renderer draws into: headless, canvas and a software window
    // (null when drawing through the GPU).
    SDL_Surface* surface() const { return surface_; }
    bool headless() const { return window_ == nullptr; }
    bool software() const { return surface_ != nullptr; }

    // The size in pixels the game sees (the drawable size of the window).
    int width() const;
    int height() const;
    // Window pixels per window point, for mapping mouse positions (1 headless).
    float pixelScaleX() const;
    float pixelScaleY() const;

    // Writes what has been drawn so far (call before Present) as a PNG.
    bool SavePng(const std::string& path, std::string& error) const;
    // Reads one pixel of what has been drawn so far (call before Present).
    SDL_Color ReadPixel(int x, int y) const;
    void Present();
    // A canvas or software window whose size changed gets a surface (and renderer) of the new
    // size; false, error set, when none can be made: the old one stays. The renderer it
    // replaces lives until the next Present, so that textures made on it (the glyph atlas's,
    // the painter's) can still be let go. Nothing to do for the other targets.
    bool FollowWindowSize(std::string& error);

private:
    DrawTarget() = default;
    SDL_Surface* Capture() const;  // a new surface the caller frees
    bool canvas() const { return window_ && surface_ && !presenter_; }
    bool ReplaceSurface(int width, int height, std::string& error);
    void DropRetired();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;    // headless, canvas and a software window
    SDL_Renderer* renderer_ = nullptr;  // draws the frame
    // A software window: the window's own renderer and the texture the surface goes out in.
    SDL_Renderer* presenter_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* retiredRenderer_ = nullptr;
    SDL_Surface* retiredSurface_ = nullptr;
};

}  // namespace app
