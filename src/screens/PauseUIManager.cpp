/*
 * Handles the buttons of the pause pop-up: each one closes the pop-up first and then hands the
 * real work to UIController, which outlives it.
 */
#include "screens/PauseUIManager.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "run/LoadingScreen.hpp"
#include "run/UIController.hpp"

namespace game {

void PauseUIManager::ClosePopup() {
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

void PauseUIManager::Reset() {
    ClosePopup();
    if (UIController::Instance) UIController::Instance->ResetButton();
}

void PauseUIManager::Continue() {
    ClosePopup();
    if (UIController::Instance) UIController::Instance->UnPause(true);
}

// Dismissing the pop-up counts as continuing, so the run is also unpaused.
void PauseUIManager::Close() { Continue(); }

void PauseUIManager::LevelSelectionOpen() {
    ClosePopup();
    if (LoadingScreen::Instance) LoadingScreen::Instance->ShowEffect();
    // Owned by the controller: this pop-up is destroyed before the wait is over.
    if (UIController::Instance) UIController::Instance->OpenLevelSelectionAfter(kMapDelay);
}

HOST_REGISTER_COMPONENT(PauseUIManager);
HOST_REGISTER_METHOD(PauseUIManager, Reset);
HOST_REGISTER_METHOD(PauseUIManager, Continue);
HOST_REGISTER_METHOD(PauseUIManager, Close);
HOST_REGISTER_METHOD(PauseUIManager, LevelSelectionOpen);

}  // namespace game
