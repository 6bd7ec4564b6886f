#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

// The floating score numbers and the "critical" label: it keeps the last pop-up asked for
// and how many there were.
class ScoreEffectController : public host::Behaviour {
public:
    static ScoreEffectController* Instance;

    struct PopUp {
        glm::vec3 position{0};
        int value = 0;
        bool fromCoin = false;
        bool critical = false;
    };

    void Start() override;
    void OnDestroy() override;

    // A number at a world position (a kill, a broken block, or collected coins).
    void ShootEffect(glm::vec3 position, int value, bool fromCoin);
    // The critical-hit label at a world position.
    void ShootCritical(glm::vec3 position);

    const PopUp& last() const { return last_; }
    int shown() const { return shown_; }

private:
    PopUp last_;
    int shown_ = 0;
};

}  // namespace game
