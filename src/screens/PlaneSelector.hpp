#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The hangar's plane browser: it opens and closes.
class PlaneSelector : public host::Behaviour {
public:
    void ButtonOpen();
    void ButtonClose();
};

}  // namespace game
