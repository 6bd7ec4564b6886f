#pragma once
#include "host/core/Behaviour.hpp"

namespace app {

// Turns its object about the world's up axis at a steady rate (the demo's plane).
class DemoSpin : public host::Behaviour {
public:
    float DegreesPerSecond = 45;
    void Bind(host::Fields& f) override { f("DegreesPerSecond", DegreesPerSecond); }
    void Update() override;
};

}  // namespace app
