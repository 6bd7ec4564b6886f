#pragma once
#include <glm/vec2.hpp>

#include <string_view>

namespace app {

enum class PointerAction { Down, Move, Up };

// Where the front end sends raw pointer, key and gamepad events: the engine's input module
// in the programs, a recorder in tests. Positions are screen pixels with the origin at the
// bottom left, as the engine counts them. Pointer 0 is the mouse or the first finger. A
// gamepad's buttons are keys named "Pad A", "Pad Start", ...; its sticks and triggers are
// axes from -1 to 1 ("Pad LeftX", right and up positive).
class InputTarget {
public:
    virtual ~InputTarget() = default;
    virtual void Pointer(int id, PointerAction action, glm::vec2 position) = 0;
    virtual void Key(std::string_view name, bool down) = 0;
    virtual void Axis(std::string_view name, float value) = 0;
    // A gamepad was unplugged: its buttons let go, and the game pauses as on a lost focus.
    virtual void GamepadRemoved() = 0;
};

}  // namespace app
