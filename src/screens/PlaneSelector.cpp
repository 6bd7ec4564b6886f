#include "screens/PlaneSelector.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"

namespace game {

void PlaneSelector::ButtonOpen() { gameObject().SetActive(true); }

void PlaneSelector::ButtonClose() { gameObject().SetActive(false); }

HOST_REGISTER_COMPONENT(PlaneSelector);
HOST_REGISTER_METHOD(PlaneSelector, ButtonOpen);
HOST_REGISTER_METHOD(PlaneSelector, ButtonClose);

}  // namespace game
