#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {
class AudioSource;
}

namespace game {

// Credits collected coins: the stage coin counter and the player's money (saved with the
// run's other figures, not here), with a coin sound of slightly varying pitch.
class CoinFlier : public host::Behaviour {
public:
    static CoinFlier* Instance;
    static constexpr float kPitchSpread = 0.12f;

    host::AudioSource* FlyAudio = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // The position is where the coins were collected; the counter on screen follows the
    // money by itself.
    void ShootCoins(glm::vec3 startPosition, int count);
};

}  // namespace game
