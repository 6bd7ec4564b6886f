/*
 * Presents the plane numbered by the save record's PlaneCounter and lets the player fly it or
 * dismiss the dialog. OnEnable shows the matching model and plays the sound; ButtonUse selects the
 * plane and then ends in ButtonClose, so both ways out share the same animation and delayed hide.
 */
#include "screens/PlaneUnlocked.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/End.hpp"
#include "screens/Hangar.hpp"

namespace game {

namespace {
// Without a save record this falls back to plane 0.
int UnlockedPlane() { return SaveGame::Instance ? SaveGame::Instance->PlaneCounter : 0; }
}  // namespace

void PlaneUnlocked::Bind(host::Fields& f) {
    f("OpenWhenEnd", OpenWhenEnd);
    f("CloseButton", CloseButton);
    f("OpenAudio", OpenAudio);
    f("PlanesRoot", PlanesRoot);
}

void PlaneUnlocked::Awake() { animator_ = GetComponent<host::Animator>(); }

void PlaneUnlocked::OnEnable() {
    closing_ = false;
    // Exactly the child whose index equals the counter is active: for 3, the fourth child shows
    // and the rest are hidden. A counter past the last child shows no model.
    if (PlanesRoot)
        for (int i = 0; i < PlanesRoot->childCount(); ++i)
            PlanesRoot->GetChild(i)->gameObject().SetActive(i == UnlockedPlane());
    if (OpenAudio) OpenAudio->Play();
    if (CloseButton) CloseButton->Interactable = true;
}

void PlaneUnlocked::ButtonUse() {
    // Only the five offered planes can be flown.
    if (PlayerRoot::Instance && Hangar::IsOffered(UnlockedPlane())) PlayerRoot::Instance->SetPlane(UnlockedPlane());
    if (UIController::Instance)
        if (End* end = UIController::Instance->end()) end->SetupPlaneButton();
    ButtonClose();
}

void PlaneUnlocked::ButtonClose() {
    // Cleared before the guard, so the request to open is dropped even if the dialog isn't showing
    // or is already closing.
    OpenWhenEnd = false;
    if (!gameObject().activeInHierarchy() || closing_) return;
    closing_ = true;
    if (CloseButton) CloseButton->Interactable = false;
    if (animator_) animator_->Play("Close", -1, 0);
    StartSequence(WaitAndHide());
}

host::Sequence PlaneUnlocked::WaitAndHide() {
    co_await host::WaitSeconds(time(), kCloseDelay);
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(PlaneUnlocked);
HOST_REGISTER_METHOD(PlaneUnlocked, ButtonUse);
HOST_REGISTER_METHOD(PlaneUnlocked, ButtonClose);

}  // namespace game
