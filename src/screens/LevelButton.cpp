/*
 * Passes a press on a level entry to the UI controller, with the entry's bound level number;
 * without a controller the press does nothing.
 */
#include "screens/LevelButton.hpp"

#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "run/UIController.hpp"

namespace game {

void LevelButton::Bind(host::Fields& f) {
    f("Level", Level);
    f("Label", Label);
}

void LevelButton::Open() {
    if (UIController::Instance) UIController::Instance->OpenLevel(Level);
}

HOST_REGISTER_COMPONENT(LevelButton);
HOST_REGISTER_METHOD(LevelButton, Open);

}  // namespace game
