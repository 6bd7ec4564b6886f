/*
 * Runs the treasure popup as a state machine with one panel per state. Opening a box pays the
 * prize, restarts the hour in MenuTreasure and leads to the offer of a video; the reward for a
 * video leads to a new box, and a refusal closes the popup. SetState switches the panels, and the
 * sequences wait for the exit animations before they call it. MenuTreasure, looked up on enable,
 * also supplies the countdown text.
 */
#include "screens/MenuTreasurePopUpController.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "screens/MenuTreasure.hpp"
#include "services/AdsIntegration.hpp"

#include <string>

namespace game {

namespace {
// A missing object or one without an Animator is skipped, so a panel may do without animations.
void PlayOn(host::GameObject* go, const char* state) {
    if (!go) return;
    if (host::Animator* animator = go->GetComponent<host::Animator>()) animator->Play(state);
}
}  // namespace

void MenuTreasurePopUpController::Bind(host::Fields& f) {
    f("PrizeText", PrizeText);
    f("TimerText", TimerText);
    f("TimerNotificationText", TimerNotificationText);
    f("OpeningObject", OpeningObject);
    f("OpeningButton", OpeningButton);
    f("WatchNewObject", WatchNewObject);
    f("NotificationObject", NotificationObject);
    f("BoxOpenAnimator", BoxOpenAnimator);
    f("BoxOpenAnimation", BoxOpenAnimation);
}

void MenuTreasurePopUpController::OnEnable() {
    menuTreasure_ = engine().FindObjectOfType<MenuTreasure>(true);
    if (OpeningButton) OpeningButton->Interactable = true;
}

void MenuTreasurePopUpController::Update() {
    if (!menuTreasure_) return;
    // The text is set only when it differs, not on every frame.
    if (host::Shown(WatchNewObject) && TimerText && TimerText->text() != menuTreasure_->timerText())
        TimerText->SetText(menuTreasure_->timerText());
    if (host::Shown(NotificationObject) && TimerNotificationText &&
        TimerNotificationText->text() != menuTreasure_->timerText())
        TimerNotificationText->SetText(menuTreasure_->timerText());
}

// Hiding all three first leaves at most one panel shown, whatever state came before.
void MenuTreasurePopUpController::SetState(TreasureState state) {
    host::Show(OpeningObject, false);
    host::Show(WatchNewObject, false);
    host::Show(NotificationObject, false);
    Enter(state);
}

void MenuTreasurePopUpController::Enter(TreasureState state) {
    state_ = state;
    switch (state) {
        case TreasureState::Opening:
            // Drawn on entry and paid out by ButtonOpening in hundreds, so the prize is 500 to
            // 900.
            randomCounter_ = random().Range(5, 10);  // 5 to 9
            if (PrizeText) {
                PrizeText->SetText("");
                host::Show(&PrizeText->gameObject(), false);
            }
            host::Show(OpeningObject, true);
            break;
        case TreasureState::WatchAd:
            // ButtonOpening turned this button off. It has to work again if a video brings another
            // box, and the Opening state doesn't turn it on itself.
            if (OpeningButton) OpeningButton->Interactable = true;
            host::Show(WatchNewObject, true);
            break;
        case TreasureState::NotificationQuestion:
            host::Show(NotificationObject, true);
            break;
    }
}

void MenuTreasurePopUpController::ButtonOpening() {
    // A counter of zero means this box has been paid. It is cleared as soon as the prize is worked
    // out, so a second press while the prize is still on show pays nothing.
    if (state_ != TreasureState::Opening || randomCounter_ <= 0) return;
    prize_ = randomCounter_ * 100;
    randomCounter_ = 0;
    if (OpeningButton) OpeningButton->Interactable = false;
    if (PrizeText) {
        PrizeText->SetText(std::to_string(prize_));
        host::Show(&PrizeText->gameObject(), true);
        PlayOn(&PrizeText->gameObject(), "Enter");
    }
    if (SaveGame* save = SaveGame::Instance) {
        save->Money += prize_;
        // Saved at once: a crash after the box is marked used must not lose its coins.
        save->SaveStats();
    }
    if (BoxOpenAnimator) BoxOpenAnimator->Play(BoxOpenAnimation);
    StartSequence(ShowPrizeThenOffer());
}

host::Sequence MenuTreasurePopUpController::ShowPrizeThenOffer() {
    co_await host::WaitSeconds(time(), kPrizeShowSeconds);
    PlayOn(OpeningObject, "Exit");
    // The hour restarts before the switch, so the offer panel finds the new countdown already
    // running.
    if (menuTreasure_) menuTreasure_->StartCounter();
    co_await host::WaitSeconds(time(), kOpeningExitSeconds);
    SetState(TreasureState::WatchAd);
}

void MenuTreasurePopUpController::ButtonWatchAd() {
    if (AdsIntegration::Instance) AdsIntegration::Instance->ShowAdForTreasure();
}

void MenuTreasurePopUpController::AdReward() {
    // A reward that arrives in any other state is ignored. The box won by video isn't flagged in
    // the store: the hour restarts now, and once more after that box has been opened.
    if (state_ != TreasureState::WatchAd) return;
    PlayOn(WatchNewObject, "Exit");
    if (menuTreasure_) menuTreasure_->StartCounter();
    StartSequence(NextBoxAfterVideo());
}

host::Sequence MenuTreasurePopUpController::NextBoxAfterVideo() {
    co_await host::WaitSeconds(time(), kWatchExitSeconds);
    SetState(TreasureState::Opening);
}

void MenuTreasurePopUpController::ButtonWatchAdNo() {
    PlayOn(WatchNewObject, "Exit");
    if (engine().Get<host::Platform>().store().Exists(ReminderOpened))
        ButtonRemindMeClose();
    else
        ClosePopup();
}

void MenuTreasurePopUpController::ButtonRemindMeOk() {
    // ButtonWatchAdNo tests for this key alone, not for its value.
    engine().Get<host::Platform>().store().Save(ReminderOpened, true);
    ButtonRemindMeClose();
}

void MenuTreasurePopUpController::ButtonRemindMeClose() {
    PlayOn(NotificationObject, "Exit");
    ClosePopup();
}

// Without a Popup component there is nothing to run the closing, so the object is destroyed
// directly.
void MenuTreasurePopUpController::ClosePopup() {
    if (host::Popup* popup = GetComponent<host::Popup>())
        popup->Close();
    else
        Destroy(gameObject());
}

HOST_REGISTER_COMPONENT(MenuTreasurePopUpController);
HOST_REGISTER_METHOD(MenuTreasurePopUpController, ButtonOpening);
HOST_REGISTER_METHOD(MenuTreasurePopUpController, ButtonWatchAd);
HOST_REGISTER_METHOD(MenuTreasurePopUpController, ButtonWatchAdNo);
HOST_REGISTER_METHOD(MenuTreasurePopUpController, ButtonRemindMeOk);
HOST_REGISTER_METHOD(MenuTreasurePopUpController, ButtonRemindMeClose);

}  // namespace game
