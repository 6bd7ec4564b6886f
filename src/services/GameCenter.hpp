#pragma once
#include "aircraft/GunController.hpp"
#include "host/core/Behaviour.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game services: sign-in and achievements. Minimal for now: the achievements reported
// in this session are kept and logged; sign-in (and with it dropping reports made while
// signed out) and the platform's achievement calls come with the services.
class GameCenter : public host::Behaviour {
public:
    static GameCenter* Instance;
    static constexpr bool DEBUG = true;
    // Entry 0 is empty; entries 1 to 3 are the Critical, Cannon and Imems achievements.
    static constexpr std::array<std::string_view, 4> AndroidUpgradeAchievements{
        "", "Shooter_Upgrade1", "Shooter_Upgrade2", "Shooter_Upgrade3"};

    void Awake() override;
    void OnDestroy() override;

    // The achievement of a track bought past level 5 (Cannon, Critical or Imems).
    void SubmitUpgradeAchievement(UpgradeType type);
    // The achievement for beating boss number `boss`.
    void SubmitBossAchievement(int boss);
    // Unlocks one achievement by id.
    void SubmitAchievement(std::string_view achievementId);

    const std::vector<std::string>& unlocked() const { return unlocked_; }
    const std::vector<int>& submittedBosses() const { return submittedBosses_; }

private:
    std::vector<std::string> unlocked_;
    std::vector<int> submittedBosses_;
};

}  // namespace game
