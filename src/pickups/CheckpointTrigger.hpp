#pragma once
#include "host/core/Behaviour.hpp"
#include "levels/LineType.hpp"

namespace host {
class Animator;
class AudioSource;
}  // namespace host

namespace game {

// A line across the course that lights up when the plane passes it; the level's end line
// completes the level. The plane passes it by touching its trigger collider, or by being
// beyond it in x (which catches a plane that crossed between two contacts). The line's kind
// is its own Type field.
class CheckpointTrigger : public host::Behaviour {
public:
    static constexpr float EndLineWait = 1.0f;
    static constexpr float OtherLineWait = 1.5f;

    host::Animator* Anim = nullptr;  // states "CheckpointDefault" and "CheckpointOn"
    host::AudioSource* Audio = nullptr;
    host::GameObject* VictoryParticles = nullptr;
    host::GameObject* Root = nullptr;  // moved out of the way after the line has been passed
    LineType Type = LineType::Checkpoint;

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& other) override;

    bool hit() const { return hit_; }

private:
    void Pass();
    host::Sequence PutAway(float wait);

    bool hit_ = false;
};

}  // namespace game
