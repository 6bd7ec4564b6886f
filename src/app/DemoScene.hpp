#pragma once
#include "app/Painter.hpp"

namespace host {
class Engine;
}

namespace app {

// What the program shows until the game's screens exist: a few primitives under a main
// camera and the title, so a person sees the drawing work.
class DemoScene {
public:
    static void Build(host::Engine& engine);
    // The title and a row of icons, in reference units scaled to the screen.
    static void DrawTitle(Painter& painter, int width, int height, float seconds);
};

}  // namespace app
