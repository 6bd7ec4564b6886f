#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
class AudioSource;
}  // namespace host

namespace game {

class Player;

// What the objects on a tile path share: each reacts once, to the first trigger contact with
// the rolling block (an object tagged "Player"), hides its visible part a moment later, and
// comes back when the run controller resets it.
class PathPickup : public host::Behaviour {
public:
    host::GameObject* Gfx = nullptr;  // the visible part

    void Bind(host::Fields& f) override;
    void Update() override;
    void OnTriggerEnter(host::Collider& other) override;

    virtual void Reset();

    bool activated() const { return activated_; }
    float timer() const { return timer_; }

protected:
    // Seconds from the contact until Gfx hides.
    virtual float HideDelay() const { return 0.3f; }
    // The pickup's own effect; player is null when the tagged object carries no Player.
    virtual void Activate(Player* player) = 0;

    void PlayOwnAudio();
    static void PlayReached(host::Animator* animator);

    bool activated_ = false;
    float timer_ = 0;
};

}  // namespace game
