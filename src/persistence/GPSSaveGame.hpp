#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The cloud save. Until the saved-games service is connected it only records that a fetch
// was asked for.
class GPSSaveGame : public host::Behaviour {
public:
    static GPSSaveGame* Instance;

    void Awake() override;
    void OnDestroy() override;

    // Fetches the saved slot; with autoSync the local state is merged at once.
    void LoadSavedGames(bool autoSync);
    int loadRequests() const { return loadRequests_; }

private:
    int loadRequests_ = 0;
};

}  // namespace game
