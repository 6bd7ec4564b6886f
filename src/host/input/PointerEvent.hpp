#pragma once
#include <glm/vec2.hpp>

namespace host {

class GameObject;

// What an interface pointer handler receives (OnPointerDown, OnDrag, ...). Positions are
// screen pixels with the origin at the bottom left. The object pointers are valid for the
// duration of the call only.
struct PointerEvent {
    int pointerId = 0;             // 0 is the primary pointer (mouse or first finger)
    glm::vec2 position{0};
    glm::vec2 delta{0};            // movement since the previous frame
    glm::vec2 pressPosition{0};    // where the pointer went down
    GameObject* pointerPress = nullptr;           // the object that took the press (down or click handler)
    GameObject* pointerDrag = nullptr;            // the object that takes the drag
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost interface element under the pointer now
    GameObject* pointerPressRaycast = nullptr;    // the topmost interface element under the press
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;            // consecutive clicks, each within kMultiClickTime of the last
    float clickTime = 0;           // unscaled time of the last click
};

}  // namespace host
