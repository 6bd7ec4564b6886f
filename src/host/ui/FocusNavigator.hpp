#pragma once
#include "host/core/Engine.hpp"
#include "host/core/Ref.hpp"

#include <glm/vec2.hpp>

#include <vector>

namespace host {

class Button;
class EventSystem;
class Input;

// Lets a keyboard or a gamepad work the interface: one button has the focus, a highlight
// shows it, a direction moves it and Submit presses it. Only buttons a tap could reach
// take the focus: shown and interactable, with their centre not covered by another element
// (a pop-up's veil covers the screen behind it); buttons of a scroll view count while the
// view itself is reachable, and the view scrolls to the one that takes the focus.
// Left and right step through the buttons in screen order (rows from the top, each from
// the left), wrapping round; up and down go to the nearest button of the row above or below.
// The first direction pressed only shows the highlight, on the button marked DefaultFocus
// (else the first in screen order); the first pointer event hides it. When the focused
// button goes away (a pop-up opens, the screen changes) the focus goes to the new screen's
// first button the same way.
class FocusNavigator : public EngineModule {
public:
    static constexpr int kOrder = -88;  // after the interface events of the frame
    static constexpr int kSettleFrames = 30;
    enum class Direction { Up, Down, Left, Right };

    explicit FocusNavigator(Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;  // hides the highlight on pointer events, keeps the focus reachable

    void Move(Direction direction);
    // Presses the focused button; false when the highlight is hidden or nothing has the focus.
    bool Submit();
    void Hide() { visible_ = false; }

    // The focused button while the highlight shows, else null.
    Button* highlighted() const { return visible_ ? focus_.get() : nullptr; }
    Button* focused() const { return focus_.get(); }
    bool visible() const { return visible_; }

    // The buttons that can take the focus now, in screen order.
    void Candidates(std::vector<Button*>& out) const;

private:
    struct Placed {
        Button* button;
        glm::vec2 centre;
        float height;
        int row;
    };
    void Collect();
    bool Reachable(const Button& b, glm::vec2 centre) const;
    void Focus(Button* b);
    Button* FirstFocus() const;  // the candidate marked DefaultFocus, else the first in screen order
    int IndexOfFocus() const;

    Engine& engine_;
    Input& input_;
    EventSystem& events_;
    Ref<Button> focus_;
    bool visible_ = false;
    int settling_ = 0;  // frames left in which a default button that comes up takes the focus
    std::vector<Placed> placed_;
};

}  // namespace host
