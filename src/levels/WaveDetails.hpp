#pragma once
#include "host/core/Behaviour.hpp"
#include "levels/EnemyWave.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class EnemyAnimationControl;

// The root of one wave, placed below the wave controller. Gathers the wave's enemies and
// blocks, resets them for a new try, puts the wave at its start position when it begins,
// scrolls it toward the player, starts the next wave when its root crosses local x = 0 and
// hides itself once it has passed its end.
class WaveDetails : public host::Behaviour {
public:
    static constexpr float kDefaultStartX = 31.5f;
    glm::vec3 StartPosition{kDefaultStartX, 0, 0};
    glm::vec3 EndPosition{-61, 0, 0};  // hidden once x falls to EndPosition.x + 0.5
    EnemyWave Wave;

    void Bind(host::Fields& f) override;

    // Once, at the wave controller's start: gathers the record and hides the wave.
    void SetupWave();
    // Hides the wave and resets its enemies and blocks.
    void ResetWave();
    // The wave becomes the current one: placed at StartPosition, reset and shown.
    void StartWave();
    void Update() override;

    bool nextActivated() const { return nextActivated_; }

private:
    void ResetContents();
    void ResetShownAnimations();

    bool nextActivated_ = false;
    std::vector<EnemyAnimationControl*> shownAnimations_;  // reused: a wave start allocates nothing
};

}  // namespace game
