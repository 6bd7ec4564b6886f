#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Sequence.hpp"
#include "screens/TreasureState.hpp"

#include <string>

namespace host {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace host

namespace game {

class MenuTreasure;

// The treasure pop-up, a fresh copy each time: a ready box is opened here for 500 to 900
// coins (saved at once), then a video is offered for the next box; a reminder question view
// exists too, entered only through SetState.
class MenuTreasurePopUpController : public host::Behaviour {
public:
    static constexpr float kPrizeShowSeconds = 1.8f;
    static constexpr float kOpeningExitSeconds = 0.8f;
    static constexpr float kWatchExitSeconds = 0.5f;
    static constexpr const char* ReminderOpened = "ReminderOpened";

    host::Text* PrizeText = nullptr;
    host::Text* TimerText = nullptr;
    host::Text* TimerNotificationText = nullptr;
    host::GameObject* OpeningObject = nullptr;
    host::Button* OpeningButton = nullptr;  // the box itself, inside OpeningObject
    host::GameObject* WatchNewObject = nullptr;
    host::GameObject* NotificationObject = nullptr;
    host::Animator* BoxOpenAnimator = nullptr;
    std::string BoxOpenAnimation = "BoxOpen";

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void Update() override;

    void SetState(TreasureState state);
    void ButtonOpening();
    void ButtonWatchAd();
    void ButtonWatchAdNo();
    void ButtonRemindMeOk();
    void ButtonRemindMeClose();
    void AdReward();

    TreasureState state() const { return state_; }
    int prize() const { return prize_; }
    int randomCounter() const { return randomCounter_; }

private:
    void Enter(TreasureState state);
    void ClosePopup();
    host::Sequence ShowPrizeThenOffer();
    host::Sequence NextBoxAfterVideo();

    TreasureState state_ = TreasureState::Opening;
    int prize_ = 0;
    int randomCounter_ = 0;
    MenuTreasure* menuTreasure_ = nullptr;
};

}  // namespace game
