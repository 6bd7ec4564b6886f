#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The cloud save. Until the saved-games service is connected it only records that a fetch
// or a save was asked for.
class GPSSaveGame : public host::Behaviour {
public:
    static GPSSaveGame* Instance;

    void Awake() override;
    void OnDestroy() override;

    // Fetches the saved slot; with autoSync the local state is merged at once.
    void LoadSavedGames(bool autoSync);
    int loadRequests() const { return loadRequests_; }
    // Asks for the record to be written to the saved slot.
    void SaveNow() { ++saveRequests_; }
    int saveRequests() const { return saveRequests_; }

private:
    int loadRequests_ = 0;
    int saveRequests_ = 0;
};

}  // namespace game
