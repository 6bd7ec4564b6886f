/*
 * Draws a new place, size, delay and colour on every enable, then starts the burst and the sound
 * together. The draws are kept in fields, so the last result can be read afterwards.
 */
#include "decor/FireWorksPosition.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/render/ParticleSystem.hpp"

namespace game {

void FireWorksPosition::Bind(host::Fields& f) {
    f("soundEffect", soundEffect);
    f("MinValues", MinValues);
    f("Maxvalues", Maxvalues);
    f("MinScale", MinScale);
    f("MaxScale", MaxScale);
    f("randomScale", randomScale);
    f("randomizeScale", randomizeScale);
    f("particles", particles);
    f("delayrandom", delayrandom);
    f("NewPosition", NewPosition);
}

void FireWorksPosition::OnEnable() { Randomize(); }

void FireWorksPosition::Randomize() {
    host::Random& r = random();
    // Each axis is drawn on its own, in world space, so equal bounds pin that axis.
    NewPosition = glm::vec3(r.Range(MinValues.x, Maxvalues.x), r.Range(MinValues.y, Maxvalues.y),
                            r.Range(MinValues.z, Maxvalues.z));
    transform().SetPosition(NewPosition);
    if (randomizeScale) {
        // One draw serves all three axes, which keeps the burst's proportions.
        randomScale = r.Range(MinScale, MaxScale);
        transform().SetLocalScale(glm::vec3(randomScale));
    }
    delay_ = r.Range(0.0f, delayrandom);
    if (particles) {
        // Delay and colour are set before Play, so the run it starts uses them.
        particles->startDelay = delay_;
        particles->startColor = r.ColorHSV(0.5f, 1, 0, 1, 0, 1);
        // Started again, so the burst waits for this delay whether or not it played on waking.
        particles->Play();
    }
    // The sound gets the very delay given to the particles: a draw of 0.4 holds both back 0.4 s.
    if (soundEffect) soundEffect->PlayDelayed(delay_);
}

HOST_REGISTER_COMPONENT(FireWorksPosition);

}  // namespace game
