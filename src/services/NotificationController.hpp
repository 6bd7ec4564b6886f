#pragma once
#include "host/core/Behaviour.hpp"

#include <cstdint>

namespace host {
class GameObject;
}

namespace game {

enum class NotificationType : std::int32_t { NewAchievement = 0, Treasure = 1 };

// The interface's badge markers: a new achievement (on the menu button and the achievements
// tab) and a ready treasure. Interface events switch them with the type's number.
class NotificationController : public host::Behaviour {
public:
    host::GameObject* IngameMenuButtonNotification = nullptr;
    host::GameObject* AchievementTabNotification = nullptr;
    host::GameObject* TreasureNotification = nullptr;

    void Bind(host::Fields& f) override;
    void ShowNotification(NotificationType type) { Switch(type, true); }
    void ClearNotification(NotificationType type) { Switch(type, false); }
    // For button listeners, which pass a number.
    void ShowNotificationNumber(int type) { ShowNotification(static_cast<NotificationType>(type)); }
    void ClearNotificationNumber(int type) { ClearNotification(static_cast<NotificationType>(type)); }

private:
    void Switch(NotificationType type, bool on);
};

}  // namespace game
