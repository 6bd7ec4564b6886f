#include "run/PrivacyPolicyPopUp.hpp"

#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"

namespace game {

void PrivacyPolicyPopUp::Bind(host::Fields& f) {
    f("PrivacyUrl", PrivacyUrl);
    f("ClickAudio", ClickAudio);
}

void PrivacyPolicyPopUp::PlayClick() {
    if (ClickAudio) ClickAudio->Play();
}

void PrivacyPolicyPopUp::ButtonReview() {
    if (closing_) return;
    PlayClick();
    engine().Get<host::Platform>().app().OpenURL(PrivacyUrl);
}

void PrivacyPolicyPopUp::ButtonAccept() {
    if (closing_) return;
    PlayClick();
    // The ad layer hears of the consent once it has its own issue; until then there is no
    // ad SDK to tell.
    if (SaveGame::Instance) SaveGame::Instance->Consensus = 1;
}

void PrivacyPolicyPopUp::Update() {
    if (closing_ || !SaveGame::Instance || SaveGame::Instance->Consensus <= 0) return;
    closing_ = true;
    if (auto* animator = GetComponent<host::Animator>()) animator->Play("Close");
    StartSequence(CloseAndShowStart());
}

host::Sequence PrivacyPolicyPopUp::CloseAndShowStart() {
    const float dt = time().deltaTime();  // read once, at the first step
    for (float t = 0; t < kCloseTime; t += dt) co_await host::NextFrame{};
    if (UIController::Instance && UIController::Instance->StartScreen)
        UIController::Instance->StartScreen->SetActive(true);
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(PrivacyPolicyPopUp);
HOST_REGISTER_METHOD(PrivacyPolicyPopUp, ButtonReview);
HOST_REGISTER_METHOD(PrivacyPolicyPopUp, ButtonAccept);

}  // namespace game
