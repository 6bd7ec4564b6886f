#pragma once
#include "host/core/Engine.hpp"

#include <functional>

namespace app {

// Takes the front end's drawing into the engine's frame, at the draw phase (after the late
// updates, before the deferred destroys).
class FrameDrawer : public host::EngineModule {
public:
    explicit FrameDrawer(host::Engine&) {}
    void SetDraw(std::function<void()> draw) { draw_ = std::move(draw); }
    void Draw() override {
        if (draw_) draw_();
    }

private:
    std::function<void()> draw_;
};

}  // namespace app
