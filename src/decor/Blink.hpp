#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Graphic;
}

namespace game {

// Switches an image (or a label) on and off: on exactly while sin(game time × BlinkInterval) is not
// negative, so the default makes one on/off cycle about every 0.9 s.
class Blink : public host::Behaviour {
public:
    host::Graphic* BlinkRenderer = nullptr;  // an image or a label
    float BlinkInterval = 7;

    void Bind(host::Fields& f) override;
    void FixedUpdate() override;
};

}  // namespace game
