#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// A breakable block among the waves. The run controller pauses it with the heavy objects.
// Breaking, health and coin drops are still to come; for now it holds its pause state.
class Block : public host::Behaviour {
public:
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

private:
    bool paused_ = false;
};

}  // namespace game
