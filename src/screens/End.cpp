#include "screens/End.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "persistence/SaveGame.hpp"

namespace game {

void End::Awake() { animator_ = GetComponent<host::Animator>(); }

void End::OnEnable() {
    if (FailedScreen || savedOnce_) return;
    savedOnce_ = true;
    if (SaveGame::Instance) SaveGame::Instance->SaveStats();
}

void End::SetupEndAndHangars() { SetupButtons(false); }

void End::SetupButtons(bool animate) { ++buttonSetups_; }

void End::Close() {
    if (animator_) animator_->Play("Close");
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(End);

}  // namespace game
