#pragma once
#include <glm/vec2.hpp>

namespace game {

class ControlArea;

// Steering keys and a gamepad's stick, turned into the drag a finger would make: a virtual
// pointer that moves sideways at kSpeed pixels a second times the push (-1 full left to 1
// full right). The drag begins where the push starts, moves on each frame it lasts and ends
// when it stops, through the control area's own drag handlers, so the plane keeps exactly
// the speed limits and clamps it has under a finger. A real finger on the screen wins: the
// keys then let go of their drag. A pause ends the drag too; keys still held when play
// resumes begin a new one, so the plane does not jump.
class KeySteering {
public:
    static constexpr float kSpeed = 600;  // pixels a second at full push

    // Feeds this frame's push into the area; true while the keys hold a drag.
    bool Update(ControlArea& area, float push, float dt, bool pointerHeld, bool paused);
    bool dragging() const { return dragging_; }
    glm::vec2 position() const { return position_; }

private:
    bool dragging_ = false;
    glm::vec2 position_{0};
};

}  // namespace game
