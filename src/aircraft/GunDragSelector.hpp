#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

class UpgradeUi;

// Sits on a gun icon of the upgrade screen: while the player drags across the icons, the
// one under the finger selects its gun's tab, unless that gun is locked.
class GunDragSelector : public host::Behaviour {
public:
    UpgradeUi* GunUi = nullptr;
    int GunID = 0;

    void Bind(host::Fields& f) override;
    void Update() override;
};

}  // namespace game
