#pragma once
#include "host/core/Behaviour.hpp"

#include <vector>

namespace game {

// The game services: sign-in and achievements. Minimal for now: it keeps the boss
// achievements submitted in this session and logs them; sign-in and the platform's
// achievement calls come with the services.
class GameCenter : public host::Behaviour {
public:
    static GameCenter* Instance;

    void Awake() override;
    void OnDestroy() override;

    // The achievement for beating boss number `boss`.
    void SubmitBossAchievement(int boss);
    const std::vector<int>& submittedBosses() const { return submittedBosses_; }

private:
    std::vector<int> submittedBosses_;
};

}  // namespace game
