/*
 * Drives the consent screen by polling: the accept button only records the consent, and Update
 * notices the stored value and closes the screen. closing_ is set on the first closing frame and
 * never cleared, so the closing sequence starts once and both buttons do nothing from then on.
 */
#include "run/PrivacyPolicyPopUp.hpp"

#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "services/AdsIntegration.hpp"

namespace game {

std::string PrivacyPolicyPopUp::PrivacyUrl = "https://skyrush.example.com/privacy";

void PrivacyPolicyPopUp::Bind(host::Fields& f) { f("ClickAudio", ClickAudio); }

void PrivacyPolicyPopUp::ButtonReview() {
    if (closing_) return;
    if (ClickAudio) ClickAudio->Play();
    engine().Get<host::Platform>().app().OpenURL(PrivacyUrl);
}

void PrivacyPolicyPopUp::ButtonAccept() {
    if (closing_) return;
    if (ClickAudio) ClickAudio->Play();
    if (AdsIntegration::Instance) AdsIntegration::Instance->AcceptConsensus();
    if (SaveGame::Instance) SaveGame::Instance->Consensus = 1;
}

void PrivacyPolicyPopUp::Update() {
    // Any stored consent above zero closes the screen, whoever set it; without a SaveGame there is
    // nothing to read and the screen stays open.
    if (closing_ || !SaveGame::Instance || SaveGame::Instance->Consensus <= 0) return;
    closing_ = true;
    if (host::Animator* animator = GetComponent<host::Animator>()) animator->Play("Close", -1, 0);
    StartSequence(CloseAndShowStart());
}

host::Sequence PrivacyPolicyPopUp::CloseAndShowStart() {
    // The object stays active for this quarter second so the closing animation can be seen.
    co_await host::WaitSeconds(time(), kCloseDelay);
    if (UIController* ui = UIController::Instance; ui && ui->StartScreen) ui->StartScreen->SetActive(true);
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(PrivacyPolicyPopUp);
HOST_REGISTER_METHOD(PrivacyPolicyPopUp, ButtonReview);
HOST_REGISTER_METHOD(PrivacyPolicyPopUp, ButtonAccept);

}  // namespace game
