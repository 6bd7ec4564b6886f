#pragma once
#include "host/core/Behaviour.hpp"
#include "host/ui/RectTransform.hpp"

namespace host {

// A pop-up screen: a fresh copy of a template that opens by growing from scale 0 to 1 and
// closes by shrinking back to 0, after which it destroys itself. Both take Duration seconds
// of unscaled time (they run while the game is paused) and are eased: fast first when
// opening, fast last when closing. With a Panel, only the panel grows and shrinks: the
// pop-up's own object (its veil over the whole screen) is at full size from the start.
// At scale 0 it takes no pointer events.
class Popup : public Behaviour {
public:
    float Duration = 0.25f;
    RectTransform* Panel = nullptr;  // what grows; null: the pop-up's own object

    void Open();
    void Close();
    bool isClosing() const { return closing_; }

    void Bind(Fields& f) override;

private:
    Sequence Animate(float from, float to, bool closing);
    Transform& grown() { return Panel ? Panel->transform() : transform(); }

    SequenceHandle animation_;
    bool closing_ = false;
};

}  // namespace host
