#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace host {
class Animator;
}

namespace game {

class EnemyBase;
class FollowPlayer;

// A shielded boss that chases the plane: once every shield is down, its pursuit speeds up
// by one fixed step a frame up to just over 2, and it regenerates 1 health a frame up to 100;
// then the step is finished for good. Nothing happens while a shield stands, the run is
// paused or time is frozen. Each time it is shown (a new try) it starts again at its
// designed pursuit speed, and the pursuing object at its designed place.
class boss2speed : public host::Behaviour {
public:
    static constexpr float kTopSpeed = 2;
    static constexpr float kRegenBelow = 100;  // heals while health is at most this
    static constexpr const char* kRegenState = "Boss2Regen";

    FollowPlayer* followscript = nullptr;
    EnemyBase* boss = nullptr;
    std::vector<host::GameObject*> shields;
    bool speedSet = false;
    host::Animator* bossAnimator = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float designedSpeed_ = 1;
    glm::vec3 designedPlace_{0};
};

}  // namespace game
