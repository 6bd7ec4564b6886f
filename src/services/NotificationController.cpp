/*
 * Switches badge objects on and off by notification type. Enabling the component subscribes it to
 * the game centre and applies the current unseen state; each later report makes it read that state
 * afresh, until disabling drops the subscription. The treasure badge has no such source and
 * changes only through the show and clear calls.
 */
#include "services/NotificationController.hpp"

#include "host/core/Fields.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "services/GameCenter.hpp"

namespace game {

void NotificationController::Bind(host::Fields& f) {
    f("IngameMenuButtonNotification", IngameMenuButtonNotification);
    f("AchievementTabNotification", AchievementTabNotification);
    f("TreasureNotification", TreasureNotification);
}

void NotificationController::OnEnable() {
    GameCenter* center = GameCenter::Instance;
    if (!center) return;
    center_ = host::Ref<GameCenter>(center);
    // The listener captures a Ref and tests it instead of using a bare this, so a report that
    // finds the component gone does nothing.
    host::Ref<NotificationController> self(this);
    listener_ = center->AddUnseenListener([self] {
        if (NotificationController* badges = self.get()) badges->FollowAchievements();
    });
    // Sets the badges from the present state now, without waiting for the first report.
    FollowAchievements();
}

void NotificationController::OnDisable() {
    // Unsubscribes from the centre that was listened to, even if Instance has changed since; 0
    // stands for no subscription.
    if (GameCenter* center = center_.get(); center && listener_ != 0) center->RemoveUnseenListener(listener_);
    center_.reset();
    listener_ = 0;
}

void NotificationController::FollowAchievements() {
    if (GameCenter* center = center_.get()) Switch(NotificationType::NewAchievement, center->HasUnseenAchievement());
}

void NotificationController::Switch(NotificationType type, bool on) {
    switch (type) {
        case NotificationType::NewAchievement:
            host::Show(IngameMenuButtonNotification, on);
            host::Show(AchievementTabNotification, on);
            break;
        case NotificationType::Treasure:
            host::Show(TreasureNotification, on);
            break;
        default:  // an unknown number does nothing
            break;
    }
}

HOST_REGISTER_COMPONENT(NotificationController);
HOST_REGISTER_METHOD(NotificationController, ShowNotificationNumber);
HOST_REGISTER_METHOD(NotificationController, ClearNotificationNumber);

}  // namespace game
