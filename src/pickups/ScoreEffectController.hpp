#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class ScoreEffect;

// The floating score numbers and the "critical" label: a pool of ten pop-ups, copies of
// ScoreEffectTemplate made hidden under this object at start, used in turn. A pop-up still
// showing when its turn comes again is moved and restarted.
class ScoreEffectController : public host::Behaviour {
public:
    static ScoreEffectController* Instance;
    static constexpr int kPoolSize = 10;

    host::TemplateRef ScoreEffectTemplate;  // carries a ScoreEffect

    void Bind(host::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    // A number at a world position (a kill, a broken block, or collected coins).
    void ShootEffect(glm::vec3 position, int value, bool fromCoin);
    // The critical-hit label at a world position.
    void ShootCritical(glm::vec3 position);

    // What was asked for most recently, and how many pop-ups were asked for in all.
    struct PopUp {
        glm::vec3 position{0};
        int value = 0;
        bool fromCoin = false;
        bool critical = false;
    };
    const PopUp& last() const { return last_; }
    int shown() const { return shown_; }

    const std::vector<host::GameObject*>& effects() const { return effects_; }
    int bulletNumber() const { return bulletNumber_; }

private:
    // The next pop-up, moved to `position` and shown; null without a pool.
    ScoreEffect* Take(glm::vec3 position);

    std::vector<host::GameObject*> effects_;
    int bulletNumber_ = 0;
    PopUp last_;
    int shown_ = 0;
};

}  // namespace game
