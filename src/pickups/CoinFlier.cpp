/*
 * Credits collected coins at once to both the stage counter and the player's money, then plays the
 * sound; each part is skipped when its target is absent.
 */
#include "pickups/CoinFlier.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"

namespace game {

CoinFlier* CoinFlier::Instance = nullptr;

void CoinFlier::Bind(host::Fields& f) { f("FlyAudio", FlyAudio); }

void CoinFlier::Awake() { Instance = this; }

void CoinFlier::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CoinFlier::ShootCoins(glm::vec3, int count) {
    if (WaveController* waves = WaveController::Instance) waves->StageCoinCounter += count;
    // Changes the record in memory only; the next SaveStats writes it to the store.
    if (SaveGame* save = SaveGame::Instance) save->Money += count;
    if (FlyAudio) {
        FlyAudio->Pitch = 1 + kPitchSpread * random().value();
        FlyAudio->Play();
    }
}

HOST_REGISTER_COMPONENT(CoinFlier);

}  // namespace game
