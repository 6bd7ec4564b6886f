#pragma once
namespace host {
class Engine;
}

namespace app {

// What the program shows when the content's first scene is empty: a few primitives under a main
// camera, and a canvas with the title, a blinking "TAP TO PLAY" and the icons, so a person
// sees the drawing work.
class DemoScene {
public:
    static void Build(host::Engine& engine);
};

}  // namespace app
