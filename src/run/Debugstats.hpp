#pragma once
#include "host/core/Behaviour.hpp"

#include <string>

namespace host {
class Text;
}

namespace game {

// A developer overlay with two gun figures, the basic gun's fire interval and its power, and
// the frame time and frames per second averaged over half a second of real time. A key (F3
// by default) shows and hides the overlay; the figures are rewritten when they change.
class Debugstats : public host::Behaviour {
public:
    host::Text* GunDMGText = nullptr;
    host::Text* GunRateText = nullptr;
    host::Text* FrameText = nullptr;  // "FRAME 16.7 MS  60 FPS"
    host::GameObject* Overlay = nullptr;  // what the key shows and hides; null: always shown
    std::string ToggleKey = "F3";

    void Bind(host::Fields& f) override;
    void Update() override;

    // The basic gun's interval between shots for a cannon level.
    static float FireInterval(int defaultGunUpgrade);
    static constexpr float kFrameWindow = 0.5f;  // seconds of real time per frame figure


private:
    float shownRate_ = -1;
    float shownPower_ = -1;
    void CountFrame();

    float windowTime_ = 0;
    int windowFrames_ = 0;
};

}  // namespace game
