#include "persistence/GPSSaveGame.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"

namespace game {

GPSSaveGame* GPSSaveGame::Instance = nullptr;

void GPSSaveGame::Awake() { Instance = this; }

void GPSSaveGame::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GPSSaveGame::LoadSavedGames(bool autoSync) {
    ++loadRequests_;
    log().Info("GPSSaveGame :: LoadSavedGames called (autoSync {}); no saved-games service connected", autoSync);
}

HOST_REGISTER_COMPONENT(GPSSaveGame);

}  // namespace game
