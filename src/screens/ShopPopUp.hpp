#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The shop pop-up: it opens and closes.
class ShopPopUp : public host::Behaviour {
public:
    void ButtonClose();
};

}  // namespace game
