/*
 * Counts kills that follow one another closely and pays out when the streak ends. Combo extends
 * the streak and refills its timer, Update runs the timer down, and CloseWindow announces, scores
 * and clears the count.
 */
#include "pickups/ComboController.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Localization.hpp"
#include "host/platform/Platform.hpp"
#include "levels/WaveController.hpp"
#include "run/CommonNote.hpp"
#include "run/RunFlags.hpp"

#include <fmt/format.h>

namespace game {

ComboController* ComboController::Instance = nullptr;

void ComboController::Awake() { Instance = this; }

void ComboController::OnDestroy() {
    // Clears the pointer only if it is still this object, so destroying an older controller
    // doesn't unhook a newer one.
    if (Instance == this) Instance = nullptr;
}

int ComboController::Combo() {
    // Each kill buys a full window: kills at 0 s and 2 s close at 4.5 s as a combo of 2, worth 20.
    comboTimer_ = kComboWindow;
    return ++combo_;
}

std::string_view ComboController::RatingTerm(int count) {
    if (count >= 10) return "SUPER COMBO";
    if (count >= 5) return "GREAT COMBO";
    if (count >= 2) return "COMBO";
    return {};
}

std::string ComboController::Caption(int count, std::string_view translatedTerm) {
    return fmt::format("{1} X{0}", count, translatedTerm);
}

void ComboController::Update() {
    if (RunPaused()) return;
    if (comboTimer_ <= 0) return;
    comboTimer_ -= time().deltaTime();
    if (comboTimer_ > 0) return;
    CloseWindow();
}

void ComboController::CloseWindow() {
    if (combo_ > 1) {
        if (CommonNote::Instance) {
            std::string term = engine().Get<host::Platform>().localization().Translate(RatingTerm(combo_));
            CommonNote::Instance->ShowNote(Caption(combo_, term));
        }
        if (WaveController::Instance) WaveController::Instance->StageComboScore += kComboScorePerKill * combo_;
    }
    // Single kills are cleared too, without note or score, so the next streak starts at 1.
    combo_ = 0;
}

HOST_REGISTER_COMPONENT(ComboController);

}  // namespace game
