#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Ref.hpp"

#include <cstdint>

namespace host {
class GameObject;
}

namespace game {

class GameCenter;

enum class NotificationType : std::int32_t { NewAchievement = 0, Treasure = 1 };

// The interface's badge markers: a new achievement (on the menu button and the achievements
// tab) and a ready treasure. Interface events switch them with the type's number.
//
// While shown, the new-achievement badges follow the game centre: they are on while an
// achievement has been unlocked and the achievements screen has not been open since, so a
// screen that is shown later (a fresh settings pop-up) starts with the right badge.
class NotificationController : public host::Behaviour {
public:
    host::GameObject* IngameMenuButtonNotification = nullptr;
    host::GameObject* AchievementTabNotification = nullptr;
    host::GameObject* TreasureNotification = nullptr;

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowNotification(NotificationType type) { Switch(type, true); }
    void ClearNotification(NotificationType type) { Switch(type, false); }
    // For button listeners, which pass a number.
    void ShowNotificationNumber(int type) { ShowNotification(static_cast<NotificationType>(type)); }
    void ClearNotificationNumber(int type) { ClearNotification(static_cast<NotificationType>(type)); }

private:
    void Switch(NotificationType type, bool on);
    void FollowAchievements();

    host::Ref<GameCenter> center_;  // the one listened to
    int listener_ = 0;
};

}  // namespace game
