#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Text;
}

namespace game {

// A small price and level label for a gun: "LOCKED" with the unlock price for a locked
// special gun, else "[LVL n]" with the price of its next level.
class UpgradeItem : public host::Behaviour {
public:
    host::Text* Prize = nullptr;
    host::Text* Description = nullptr;

    void Bind(host::Fields& f) override;
    // id 0 is the basic gun; id n > 0 is special gun n - 1.
    void SetDetails(int id);
};

}  // namespace game
