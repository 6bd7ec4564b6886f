#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {
class Animator;
class BoxCollider;
class Collider;
}  // namespace host

namespace game {

class CollectableCoin;

// A breakable block among the waves. A wooden block absorbs `health` basic-bullet hits and
// breaks on the next; every block breaks at once to missiles, pulses, the laser, explosions,
// rammers and DestroyOnContact. Breaking pays `health` (wooden) or 10 (stone) into the stage
// score, shakes the camera when on screen, and a weapon box may release the gun pickup it
// holds. A weapon box drifts toward the plane during a boss fight. The wave resets its
// blocks at every start; the run controller pauses them with the heavy objects.
class Block : public host::Behaviour {
public:
    static constexpr int kStoneScore = 10;
    static constexpr float kShakeTime = 0.4f;
    static constexpr float kBoxSpeed = 4;
    static constexpr const char* kHitState = "WoodBlockHit";

    bool IsWood = false;
    bool IsSpecialItemBox = false;
    int health = 3;
    host::GameObject* NormalChild = nullptr;
    host::Animator* animator = nullptr;
    host::GameObject* effect = nullptr;
    CollectableCoin* SpecialWeapon = nullptr;
    glm::vec3 ShakeVector{0, 0.25f, 0};

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& col) override;

    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // A projectile hit: breakNow breaks the block at once; otherwise only a wooden block
    // counts the hit, and breaks once it has absorbed `health` of them.
    void Damage(bool breakNow);
    // Intact again, its pickup back inside.
    void Reset();

    int hits() const { return hits_; }
    bool broken() const { return broken_; }
    // What breaking pays: `health` for wood, 10 for stone.
    int Score() const { return IsWood ? health : kStoneScore; }

private:
    void Break();
    host::Collider* collider();

    bool paused_ = false;
    int hits_ = 0;
    bool broken_ = false;
    host::Collider* collider_ = nullptr;
    bool movingBox_ = false;
};

}  // namespace game
