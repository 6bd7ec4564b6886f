#pragma once
#include "host/anim/AnimationClip.hpp"
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {
class Animator;
class AudioSource;
class Collider;
}  // namespace host

namespace game {

// The base of the enemies' projectiles. An enemy weapon keeps a pool of them: it places one
// at its muzzle, shows it and calls Shoot; from then on the projectile moves itself and
// decides what it meets. A spent projectile (Hit) keeps its object shown with its visible
// child hidden until the weapon reuses or hides it. Crushers, blocks and explosions stop
// enemy fire harmlessly; the plane takes the hit through its shooter.
class EnemyBulletBehaviour : public host::Behaviour {
public:
    static constexpr float kPitchMin = 0.75f;
    static constexpr float kPitchMax = 1.5f;
    static constexpr float kHitBlinkTime = 2.2f;  // a projectile that hit the plane blinks this long
    static constexpr float kHitBlinkRate = 10;
    static constexpr float kHitScale = 1.2f;
    static constexpr const char* kCrusherTag = "CRUSHER";

    host::AudioSource* bulletSound = nullptr;
    host::Animator* bulletAnimation = nullptr;
    host::AnimationClip BulletExplosionAnimation;
    host::AnimationClip BulletBaseAnimation;
    host::GameObject* BulletChild = nullptr;
    glm::vec3 ShootDirection{0};
    bool Hit = true;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(host::Collider& col) override;

    // Launches the projectile along a unit direction (its weapon has placed and shown it).
    virtual void Shoot(glm::vec3 shootDirection);
    // Spends the projectile: the explosion state plays, Hit is set, the visible part hides.
    void HitBullet();

    // The blink after a hit on the plane is running.
    bool blinking() const { return blinking_; }

protected:
    // The rule every kind applies first each frame: spent while a wave is being announced.
    void BaseUpdate();
    // Paused, or the time freeze holds enemy fire in place.
    static bool Held();
    void PlayState(const host::AnimationClip& clip);
    void ShowChild(bool shown);

private:
    host::Sequence BulletHitPlayer();

    glm::vec3 childScale_{1};
    bool pitchDrawn_ = false;
    bool blinking_ = false;
};

}  // namespace game
