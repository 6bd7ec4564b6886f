/*
 * Shows the hangar panel and hides it after its closing animation. Activating the object runs
 * OnEnable, which resets the state and plays "Open"; ButtonClose plays "Close" and leaves the
 * hiding to WaitAndHide.
 */
#include "screens/PlaneSelector.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/MethodRegistry.hpp"

namespace game {

void PlaneSelector::Bind(host::Fields& f) { f("CloseButton", CloseButton); }

void PlaneSelector::Awake() { animator_ = GetComponent<host::Animator>(); }

void PlaneSelector::OnEnable() {
    closing_ = false;
    if (CloseButton) CloseButton->Interactable = true;
    if (animator_) animator_->Play("Open", -1, 0);
}

void PlaneSelector::ButtonOpen() { gameObject().SetActive(true); }

void PlaneSelector::ButtonClose() {
    // A second close during the wait is ignored, so the animation doesn't restart and only one
    // hide is pending. closing_ is cleared again in OnEnable.
    if (!gameObject().activeInHierarchy() || closing_) return;
    closing_ = true;
    if (CloseButton) CloseButton->Interactable = false;
    if (animator_) animator_->Play("Close", -1, 0);
    StartSequence(WaitAndHide());
}

host::Sequence PlaneSelector::WaitAndHide() {
    co_await host::WaitSeconds(time(), kCloseDelay);
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(PlaneSelector);
HOST_REGISTER_METHOD(PlaneSelector, ButtonOpen);
HOST_REGISTER_METHOD(PlaneSelector, ButtonClose);

}  // namespace game
