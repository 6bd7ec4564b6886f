#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <string_view>

namespace game {

// The kill combo: kills inside a sliding 2.5 s window count up. When the window closes on two
// or more kills, the combo is announced with a rated caption ("COMBO X3", "GREAT COMBO X7",
// "SUPER COMBO X12", the term in the player's language) and the stage's combo score grows by
// 10 a kill. The window does not run down while the run is paused.
class ComboController : public host::Behaviour {
public:
    static ComboController* Instance;
    static constexpr float kComboWindow = 2.5f;
    static constexpr int kComboScorePerKill = 10;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Registers a kill: the window restarts and the new count is returned.
    int Combo();
    int CurrentCombo() const { return combo_; }
    float comboTimer() const { return comboTimer_; }

    // The rating term of a combo of `count` kills: empty for 0 or 1, then "COMBO" (2 to 4),
    // "GREAT COMBO" (5 to 9) and "SUPER COMBO" (10 or more).
    static std::string_view RatingTerm(int count);
    // The caption "{1} X{0}": the count and the translated term.
    static std::string Caption(int count, std::string_view translatedTerm);

private:
    void CloseWindow();

    int combo_ = 0;
    float comboTimer_ = 0;
};

}  // namespace game
