#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace app {

// Where frames are drawn: a desktop window (resizable, high-DPI aware) or, headless, an SDL
// software surface in memory. The same renderer code draws into either.
class DrawTarget {
public:
    // A window of the given size in screen points; its drawable size may be larger.
    static std::unique_ptr<DrawTarget> OpenWindow(const char* title, int width, int height, std::string& error);
    static std::unique_ptr<DrawTarget> CreateHeadless(int width, int height, std::string& error);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The software surface the renderer draws into, headless only (null for a window).
    SDL_Surface* surface() const { return surface_; }
    bool headless() const { return window_ == nullptr; }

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

private:
    DrawTarget() = default;
    SDL_Surface* Capture() const;  // a new surface the caller frees

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless only
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace app
