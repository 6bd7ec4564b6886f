#include "screens/ShopPopUp.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"

namespace game {

void ShopPopUp::ButtonClose() {
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

HOST_REGISTER_COMPONENT(ShopPopUp);
HOST_REGISTER_METHOD(ShopPopUp, ButtonClose);

}  // namespace game
