/*
 * Plays a timed panel with the numbers of the neighbouring levels. OnEnable restarts the whole
 * sequence, and Update takes it from Open through Closing to Done, where it deactivates its own
 * object; activating that object again is what starts the next showing.
 */
#include "pickups/LevelProgress.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"

#include <fmt/format.h>

namespace game {

void LevelProgress::Bind(host::Fields& f) {
    f("LevelNumbers", LevelNumbers);
    f("ProgressAnim", ProgressAnim);
}

void LevelProgress::OnEnable() {
    if (host::Animator* own = GetComponent<host::Animator>()) own->Play("Open", -1, 0);
    const int level = SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0;
    // Slot k shows level - 1 + k, so the current level belongs in the second slot.
    for (std::size_t k = 0; k < LevelNumbers.size(); ++k)
        if (LevelNumbers[k]) LevelNumbers[k]->SetText(fmt::format("{:02}", level - 1 + static_cast<int>(k)));
    timer_ = kOpenTime;
    state_ = Open;
    // At level 1 the first slot would read "00", so its group is hidden; it is switched back on
    // for later levels because this runs at each showing.
    if (!LevelNumbers.empty() && LevelNumbers[0])
        if (host::Transform* slot = LevelNumbers[0]->transform().parent())
            if (host::Transform* group = slot->parent()) host::Show(&group->gameObject(), level > 1);
    if (ProgressAnim) ProgressAnim->Play("LevelProgressToNext", -1, 0);
}

void LevelProgress::Update() {
    // Done is 99 and the running states are 0 and 1, so this stops the timer once the panel has
    // finished.
    if (state_ > 10) return;
    timer_ -= time().deltaTime();
    if (timer_ > 0) return;
    if (state_ == Open) {
        if (host::Animator* own = GetComponent<host::Animator>()) own->Play("Close", -1, 0);
        timer_ = kCloseTime;
        state_ = Closing;
    } else {
        state_ = Done;
        gameObject().SetActive(false);
    }
}

HOST_REGISTER_COMPONENT(LevelProgress);

}  // namespace game
