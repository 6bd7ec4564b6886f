#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace host {
class ParticleSystem;
}

namespace game {

// What a kill looks like, on each explosion of the shooter's pool: a burst of bright sparks,
// debris in the colour of what was destroyed, and a short flash that shrinks away. A big
// kill throws more of both and flashes larger.
class ExplosionBurst : public host::Behaviour {
public:
    static constexpr float kDebrisWhiten = 0.15f;  // debris a little lighter than the hull

    host::ParticleSystem* Sparks = nullptr;
    host::ParticleSystem* Debris = nullptr;
    host::GameObject* Flash = nullptr;
    float FlashTime = 0.12f;
    float FlashScale = 3;
    int SparkCount = 24;
    int DebrisCount = 10;
    float BigFactor = 2;

    void Bind(host::Fields& f) override;
    void Update() override;

    void Play(host::Color color, bool big);
    // Seconds of flash left; 0 once it is gone.
    float flashLeft() const { return flashLeft_; }

private:
    float flashLeft_ = 0;
    float flashSize_ = 1;
};

}  // namespace game
