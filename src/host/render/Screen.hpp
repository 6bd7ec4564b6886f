#pragma once
#include "host/core/Engine.hpp"

namespace host {

// The size of the screen the game draws to, in pixels (the window's drawable size, or the
// headless surface). Set by the front end; tests set it directly.
class Screen : public EngineModule {
public:
    explicit Screen(Engine&) {}
    int width = 1080;
    int height = 1920;
    float dpi = 160;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace host
