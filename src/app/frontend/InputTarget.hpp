#pragma once
#include <glm/vec2.hpp>

#include <string_view>

namespace app {

enum class PointerAction { Down, Move, Up };

// Where the front end sends raw pointer and key events: the engine's input module in the
// programs, a recorder in tests. Positions are screen pixels with the origin at the bottom
// left, as the engine counts them. Pointer 0 is the mouse or the first finger.
class InputTarget {
public:
    virtual ~InputTarget() = default;
    virtual void Pointer(int id, PointerAction action, glm::vec2 position) = 0;
    virtual void Key(std::string_view name, bool down) = 0;
};

}  // namespace app
