#pragma once
#include "aircraft/Gun.hpp"
#include "host/anim/AnimationClip.hpp"
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
class AudioSource;
class Collider;
}  // namespace host

namespace game {

class EnemyBase;

// The base of the player's projectiles. The shooter's pools hold them hidden with Hit set;
// Shoot launches one, and from then on it moves itself, decides what it hits and finally
// hides its own object so the pool can reuse it. Nothing here creates or frees objects.
class BulletBehaviour : public host::Behaviour {
public:
    static constexpr float kSpentDelay = 0.4f;
    static constexpr float kTopEdge = 0.97f;       // spent once past this viewport height
    static constexpr float kBlockOnScreen = 1.02f;  // blocks beyond this height are not hit yet
    static constexpr float kCriticalFactor = 3;
    static constexpr float kSideCannonFactor = 10;
    static constexpr const char* kCrusherTag = "CRUSHER";
    static constexpr const char* kSideCannonName = "SideCannon";

    float HitPower = 0;
    host::AudioSource* bulletSound = nullptr;
    host::Animator* bulletAnimation = nullptr;
    host::AnimationClip BulletExplosionAnimation;
    bool Hit = true;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& col) override;

    // Launches the projectile: clears Hit and takes the gun's power.
    virtual void Shoot(GunType type);
    // Spends the projectile and hides it after waitTime (the explosion clip's length when
    // one is set), counting unpaused time only.
    void DestroyBullet(float waitTime);

protected:
    enum class Kind { Plain, Basic, Missile, Pulse, Laser };
    virtual Kind kind() const { return Kind::Plain; }
    bool piercing() const { return kind() == Kind::Pulse || kind() == Kind::Laser; }

    // The rule every kind applies first each frame: spent when a wave is being announced or
    // once past the top of the screen.
    void BaseUpdate();
    // What touching a collider does: crushers spend, blocks on screen take damage, an enemy
    // takes this projectile's power once.
    void ContactRule(host::Collider& col);

private:
    host::Sequence DisableAfter(float time);
};

}  // namespace game
