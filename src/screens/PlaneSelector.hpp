#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The hangar's plane browser. For now it opens and closes; browsing, buying and selecting
// planes are still to come.
class PlaneSelector : public host::Behaviour {
public:
    void ButtonOpen();
    void ButtonClose();
};

}  // namespace game
