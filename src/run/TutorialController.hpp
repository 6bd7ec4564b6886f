#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class AudioSource;
}

namespace game {

// Teaches a new player the first upgrade on the hangar panel: a free extra shield. It runs
// for a player who has a score in the first level, none in the second and still one shield.
// States: 0 idle or waiting for the button, 1 about to show the prompt, 2 about to show the
// confirmation, 3 showing it.
class TutorialController : public host::Behaviour {
public:
    static constexpr float kPromptDelay = 1.25f;
    static constexpr float kConfirmDelay = 0.4f;
    static constexpr float kConfirmTime = 3.0f;
    static constexpr float kFreeShieldAmount = 10;

    host::GameObject* FillImage = nullptr;     // the dark overlay
    host::GameObject* MaskObject = nullptr;    // the cut-out that leaves the upgrade button free
    host::GameObject* UpgradeInfo = nullptr;   // the prompt to buy the upgrade
    host::GameObject* UpgradedInfo = nullptr;  // the confirmation that it was bought

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The tutorial's upgrade button.
    void TutorialUpgrade();

    int state() const { return state_; }

private:
    static bool ShouldRun();
    static void Show(host::GameObject* go, bool shown);
    void PlaySound();

    host::AudioSource* audio_ = nullptr;
    float timer_ = 0;
    int state_ = 0;
};

}  // namespace game
