#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

enum class TreasureState : int { Opening = 0, WatchAd = 1, NotificationQuestion = 2 };

// The treasure pop-up: it takes its state and closes.
class MenuTreasurePopUpController : public host::Behaviour {
public:
    void SetState(TreasureState state) { state_ = state; }
    TreasureState state() const { return state_; }
    void ButtonClose();

private:
    TreasureState state_ = TreasureState::Opening;
};

}  // namespace game

HOST_ENUM_NAMES(game::TreasureState, {"Opening", 0}, {"WatchAd", 1}, {"NotificationQuestion", 2});
