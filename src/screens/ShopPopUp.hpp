#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The shop pop-up. For now it opens and closes; the balance, the offers and the treasure
// video are still to come.
class ShopPopUp : public host::Behaviour {
public:
    void ButtonClose();
};

}  // namespace game
