#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The colour theme of the level being played: it keeps the theme asked for and the moment
// the fade to it started.
class EndlessColorChanger : public host::Behaviour {
public:
    // Fade to theme i; asking for the theme in use changes nothing.
    void ChangeColors(int i, float forceTimer);

    int currentColorId() const { return currentColorId_; }
    float timer() const { return timer_; }

private:
    int currentColorId_ = 100;  // none yet
    float timer_ = 0;
};

}  // namespace game
