/*
 * Counts its own closings and refuses to stay open after the second.
 */
#include "run/NotifyBox.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"

namespace game {

void NotifyBox::Bind(host::Fields& f) { f("ID", ID); }

void NotifyBox::OnEnable() {
    // After two closings the count is 2, so the box switches itself off again.
    if (disable_ > 1) gameObject().SetActive(false);
}

void NotifyBox::CloseNotification() {
    ++disable_;
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(NotifyBox);
HOST_REGISTER_METHOD(NotifyBox, CloseNotification);

}  // namespace game
