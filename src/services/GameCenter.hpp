#pragma once
#include "aircraft/GunController.hpp"
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"
#include "host/platform/ListenerList.hpp"
#include "services/GameServices.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Transform;
}

namespace game {

// The game's link to the platform's game services: the sign-in and sign-out, remembered
// under "STORAGE_CONNECT" so the next launch signs in again, the achievement reports the
// upgrade tracks and the bosses make, and the achievements screen. On the desktop the
// services are local (LocalGameServices) and the screen is the game's own pop-up, copied
// from AchievementsPopUpTemplate under AchievementsParent.
class GameCenter : public host::Behaviour {
public:
    static GameCenter* Instance;
    static constexpr bool DEBUG = true;
    static constexpr const char* kConnectKey = "STORAGE_CONNECT";
    // true while an achievement has been unlocked that the achievements screen has not shown
    // since (the badges on the way to that screen).
    static constexpr const char* kUnseenKey = "ACHIEVEMENT_UNSEEN";
    // Entry 0 is empty; entries 1 to 3 are the Critical, Cannon and Imems achievements.
    static constexpr std::array<std::string_view, 4> AndroidUpgradeAchievements{
        "", "Shooter_Upgrade1", "Shooter_Upgrade2", "Shooter_Upgrade3"};
    // Entry 0 is empty; entry n is the achievement for beating the boss of a level whose
    // name begins with the digit n.
    static constexpr std::array<std::string_view, 6> AndroidUBossAchievements{
        "", "Shooter_Boss1", "Shooter_Boss2", "Shooter_Boss3", "Shooter_Boss4", "Shooter_Boss5"};

    bool LoggedIn = false;     // a sign-in succeeded and no sign-out has since
    bool Initialized = false;  // a sign-in has been asked for at least once
    host::TemplateRef AchievementsPopUpTemplate;
    host::Transform* AchievementsParent = nullptr;

    GameCenter();
    ~GameCenter() override;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // Asks for a sign-in unless already signed in.
    void Authenticate();
    // Asks for a sign-out.
    void ButtonSignOut();
    // Opens the achievements screen when signed in; otherwise asks for a sign-in (and the
    // screen stays closed).
    void ShowAchievementUi();
    // The services to sign in with (the local ones by default).
    void SetServices(std::unique_ptr<GameServices> services);
    GameServices* services() const { return services_.get(); }

    // The achievement for beating boss number `boss` (1 to 5); others, and any report made
    // while signed out, are dropped.
    void SubmitBossAchievement(int boss);
    // Reports the achievement of a track bought past level 5; dropped while signed out.
    void SubmitUpgradeAchievement(UpgradeType type);
    // Unlocks one achievement by id.
    void SubmitAchievement(std::string_view achievementId);

    // An achievement was unlocked and the achievements screen has not been open since.
    bool HasUnseenAchievement() const;
    // Told whenever HasUnseenAchievement changes; the id removes the listener again.
    int AddUnseenListener(std::function<void()> listener) { return unseenListeners_.Add(std::move(listener)); }
    void RemoveUnseenListener(int id) { unseenListeners_.Remove(id); }

    // The ids this game centre has asked the services to unlock, in order.
    const std::vector<std::string>& Unlocked() const { return unlocked_; }

private:
    void SignedIn(const GameServices::Result& result);
    void SignedOut(const GameServices::Result& result);
    void SetUnseen(bool unseen);

    std::unique_ptr<GameServices> services_;
    std::vector<std::string> unlocked_;
    host::ListenerList unseenListeners_;
};

}  // namespace game
