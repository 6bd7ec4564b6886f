#pragma once
#include "host/core/Behaviour.hpp"

#include <string>

namespace host {
class Text;
}

namespace game {

// A developer overlay with two gun figures: the basic gun's fire interval and its power.
// A key (F3 by default) shows and hides the overlay; the figures are rewritten when they change.
class Debugstats : public host::Behaviour {
public:
    host::Text* GunDMGText = nullptr;
    host::Text* GunRateText = nullptr;
    host::GameObject* Overlay = nullptr;  // what the key shows and hides; null: always shown
    std::string ToggleKey = "F3";

    void Bind(host::Fields& f) override;
    void Update() override;

    // The basic gun's interval between shots for a cannon level.
    static float FireInterval(int defaultGunUpgrade);

private:
    float shownRate_ = -1;
    float shownPower_ = -1;
};

}  // namespace game
