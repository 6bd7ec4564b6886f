#include "screens/MenuTreasurePopUpController.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"

namespace game {

void MenuTreasurePopUpController::ButtonClose() {
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

HOST_REGISTER_COMPONENT(MenuTreasurePopUpController);
HOST_REGISTER_METHOD(MenuTreasurePopUpController, ButtonClose);

}  // namespace game
