#include "pickups/ComboController.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "levels/WaveController.hpp"
#include "run/RunFlags.hpp"

namespace game {

ComboController* ComboController::Instance = nullptr;

void ComboController::Awake() { Instance = this; }

void ComboController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int ComboController::Combo() {
    comboTimer_ = kComboWindow;
    return ++combo_;
}

void ComboController::Update() {
    if (RunPaused()) return;
    if (comboTimer_ <= 0) return;
    comboTimer_ -= time().deltaTime();
    if (comboTimer_ > 0) return;
    if (combo_ > 1 && WaveController::Instance) WaveController::Instance->StageComboScore += 10 * combo_;
    combo_ = 0;
}

HOST_REGISTER_COMPONENT(ComboController);

}  // namespace game
