#include "pickups/EndlessColorChanger.hpp"

#include "host/core/Registry.hpp"

namespace game {

void EndlessColorChanger::ChangeColors(int i, float forceTimer) {
    if (i == currentColorId_) return;
    currentColorId_ = i;
    timer_ = forceTimer;
}

HOST_REGISTER_COMPONENT(EndlessColorChanger);

}  // namespace game
