#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The plane's shields, hits, death and revive. The guns (basic gun pool, the five special
// guns) and the shield visuals are still to come; the hearts follow the hit count.
class ShooterTester : public host::Behaviour {
public:
    static ShooterTester* Instance;
    static constexpr float kDeathDelay = 1.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Hit count = the shields track; the hearts show it.
    void SetShields(bool start);
    // The plane is hit (by enemy shots, beams and contact damage).
    void HitOnPlayer();
    // The revive offer's answer.
    void ReviveAnswered(bool answer);
    // Ends the time-freeze special.
    void StopBoomTime(bool playSound);
    void Reset();

    int hitCount() const { return hitCount_; }
    bool invulnerable() const { return blinkTimer_ > 0; }

private:
    host::Sequence Death();

    int hitCount_ = 1;
    float blinkTimer_ = 0;
};

}  // namespace game
