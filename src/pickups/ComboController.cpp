#include "pickups/ComboController.hpp"

#include "host/core/Registry.hpp"

namespace game {

ComboController* ComboController::Instance = nullptr;

void ComboController::Awake() { Instance = this; }

void ComboController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

HOST_REGISTER_COMPONENT(ComboController);

}  // namespace game
