/*
 * Polls pointer 0 each frame and opens this icon's gun tab while a drag is over the icon. The
 * checks run from cheap to specific: a drag in progress, the object under the pointer belonging to
 * this selector, then the gun's lock.
 */
#include "aircraft/GunDragSelector.hpp"

#include "aircraft/Gun.hpp"
#include "aircraft/GunController.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/EventSystem.hpp"
#include "screens/UpgradeUi.hpp"

namespace game {

HOST_REGISTER_COMPONENT(GunDragSelector);

void GunDragSelector::Bind(host::Fields& f) {
    f("GunUi", GunUi);
    f("GunID", GunID);
}

void GunDragSelector::Update() {
    if (!GunUi) return;
    auto& events = engine().Get<host::EventSystem>();
    if (!events.IsDragging(0)) return;
    host::GameObject* under = events.ObjectUnderPointer(0);
    // The icon's own object or one of its children is under the finger.
    if (!under || under->GetComponentInParent<GunDragSelector>() != this) return;
    const Gun* gun = GunController::Instance ? GunController::Instance->GetGunById(GunID) : nullptr;
    // Only a gun that is found and locked blocks the tab; with no controller or an unknown id the
    // tab is still selected.
    if (gun && gun->IsLocked) return;
    GunUi->EnableTab(GunID);
}

}  // namespace game
