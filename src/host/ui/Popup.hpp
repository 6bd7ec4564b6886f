#pragma once
#include "host/core/Behaviour.hpp"

namespace host {

// A pop-up screen: a fresh copy of a template that opens by growing from scale 0 to 1 and
// closes by shrinking back to 0, after which it destroys itself. Both take Duration seconds
// of unscaled time (they run while the game is paused) and are eased: fast first when
// opening, fast last when closing. At scale 0 it takes no pointer events.
class Popup : public Behaviour {
public:
    float Duration = 0.25f;

    void Open();
    void Close();
    bool isClosing() const { return closing_; }

    void Bind(Fields& f) override;

private:
    Sequence Animate(float from, float to, bool closing);

    SequenceHandle animation_;
    bool closing_ = false;
};

}  // namespace host
