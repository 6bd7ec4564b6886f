#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {
class AudioSource;
class ParticleSystem;
}  // namespace host

namespace game {

// A fireworks burst that lands somewhere new each time it is shown: a random position in a
// box, optionally a random size, a random start delay shared by the burst and its sound,
// and a random bright colour (hue between 0.5 and 1).
class FireWorksPosition : public host::Behaviour {
public:
    host::AudioSource* soundEffect = nullptr;
    glm::vec3 MinValues{0};
    glm::vec3 Maxvalues{0};
    float MinScale = 1;
    float MaxScale = 1;
    float randomScale = 1;
    bool randomizeScale = false;
    host::ParticleSystem* particles = nullptr;
    float delayrandom = 1;
    glm::vec3 NewPosition{0};

    void Bind(host::Fields& f) override;
    void OnEnable() override;

    void Randomize();
    // The delay the last Randomize drew, seconds.
    float delay() const { return delay_; }

private:
    float delay_ = 0;
};

}  // namespace game
