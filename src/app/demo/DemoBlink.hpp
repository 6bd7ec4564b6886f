#pragma once
#include "host/core/Behaviour.hpp"

namespace app {

// Shows its graphic for OnSeconds of every Period, in unscaled time ("TAP TO PLAY").
class DemoBlink : public host::Behaviour {
public:
    float Period = 0.9f;
    float OnSeconds = 0.6f;
    void Bind(host::Fields& f) override {
        f("Period", Period);
        f("OnSeconds", OnSeconds);
    }
    void Update() override;
};

}  // namespace app
