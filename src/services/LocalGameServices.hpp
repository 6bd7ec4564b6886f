#pragma once
#include "services/GameServices.hpp"

namespace game {

// The desktop's game services: a local player who is always there, so a sign-in or a
// sign-out succeeds at once. Unlocked achievements are kept in the key-value store under
// kUnlockedKey, as a JSON list of ids, so they are still there at the next launch.
class LocalGameServices final : public GameServices {
public:
    static constexpr const char* kUnlockedKey = "ACHIEVEMENTS_UNLOCKED";

    void SignIn(Callback done) override;
    void SignOut(Callback done) override;
    void UnlockAchievement(std::string_view id, Callback done) override;
    std::vector<std::string> UnlockedAchievements() const override;
};

}  // namespace game
