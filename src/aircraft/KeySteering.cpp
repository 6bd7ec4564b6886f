#include "aircraft/KeySteering.hpp"

#include "aircraft/ControlArea.hpp"
#include "host/input/PointerEvent.hpp"

namespace game {

bool KeySteering::Update(ControlArea& area, float push, float dt, bool pointerHeld, bool paused) {
    host::PointerEvent e;
    e.pointerId = 0;
    if (pointerHeld || push == 0 || paused) {
        if (dragging_) {
            e.position = position_;
            area.OnEndDrag(e);
            dragging_ = false;
        }
        return false;
    }
    if (!dragging_) {
        // As a finger's drag: it begins where the pointer is, with a first drag event there.
        dragging_ = true;
        position_ = area.dragStart();
        e.position = position_;
        area.OnBeginDrag(e);
    } else {
        position_.x += push * kSpeed * dt;
    }
    e.position = position_;
    area.OnDrag(e);
    return true;
}

}  // namespace game
