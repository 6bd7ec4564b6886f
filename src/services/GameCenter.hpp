#pragma once
#include "aircraft/GunController.hpp"
#include "host/core/Behaviour.hpp"
#include "services/GameServices.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's link to the platform's game services: the sign-in, remembered under
// "STORAGE_CONNECT" so the next launch signs in again, and the achievement reports the upgrade
// tracks and the bosses make. While no services client for achievements is connected, an
// unlock is written to the log and kept in Unlocked().
class GameCenter : public host::Behaviour {
public:
    static GameCenter* Instance;
    static constexpr bool DEBUG = true;
    static constexpr const char* kConnectKey = "STORAGE_CONNECT";
    // Entry 0 is empty; entries 1 to 3 are the Critical, Cannon and Imems achievements.
    static constexpr std::array<std::string_view, 4> AndroidUpgradeAchievements{
        "", "Shooter_Upgrade1", "Shooter_Upgrade2", "Shooter_Upgrade3"};

    bool LoggedIn = false;     // a sign-in succeeded
    bool Initialized = false;  // a sign-in has been asked for at least once

    GameCenter();
    ~GameCenter() override;

    void Awake() override;
    void OnDestroy() override;

    // Asks for a sign-in unless already signed in.
    void Authenticate();
    // The services to sign in with (the local ones by default).
    void SetServices(std::unique_ptr<GameServices> services);

    // The achievement for beating boss number `boss`.
    void SubmitBossAchievement(int boss);
    const std::vector<int>& submittedBosses() const { return submittedBosses_; }

    // Reports the achievement of a track bought past level 5; dropped while signed out.
    void SubmitUpgradeAchievement(UpgradeType type);
    // Unlocks one achievement by id.
    void SubmitAchievement(std::string_view achievementId);

    const std::vector<std::string>& Unlocked() const { return unlocked_; }

private:
    void SignedIn(const GameServices::Result& result);

    std::unique_ptr<GameServices> services_;
    std::vector<int> submittedBosses_;
    std::vector<std::string> unlocked_;
};

}  // namespace game
