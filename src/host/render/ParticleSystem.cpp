/*
 * Runs a particle emitter over a pool whose live particles fill the first count_ slots. Each
 * Update first ages and moves the live particles, then advances the cycle clock, which turns
 * elapsed time into bursts and rate emission. Both end in Emit, which spawns until the pool limit
 * is reached. Playing and emitting are separate states: a cycle that does not loop stops emitting
 * at its end, but counts as playing until its last particle is gone.
 */
#include "host/render/ParticleSystem.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/RendererRegistry.hpp"

#include <algorithm>
#include <cmath>

namespace host {

HOST_REGISTER_COMPONENT(ParticleSystem);

void ParticleBurst::Bind(Fields& f) {
    f("Time", Time);
    f("Count", Count);
}

void ParticleSystem::Play() {
    // A system that has stopped emitting but still has live particles passes this test and starts
    // a new cycle alongside them.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    // The delay is a negative clock: with startDelay 2 the cycle starts at -2 and rate emission
    // begins once it passes 0.
    cycleTime_ = -std::fmax(startDelay, 0.0f);
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && count_ < maxParticles_; ++i) Spawn();
}

void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::clamp(count, 0, kMaxPool);
    pool_.resize(static_cast<std::size_t>(maxParticles_));
    count_ = std::min(count_, maxParticles_);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    // The lifetime test keeps the division away from zero.
    if (fadeOut && p.lifetime > 0) c.a *= math::Clamp01(1 - p.age / p.lifetime);
    return c;
}

void ParticleSystem::Update() {
    float dt = time().deltaTime();
    // Simulating before emitting leaves particles born in this frame at age 0 and at their spawn
    // point until the next Update.
    Simulate(dt);
    if (emitting_) Advance(dt);
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
    const glm::vec3 fall(0, -kGravity * gravityModifier * dt, 0);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put because the particle moved into this slot has not been simulated
            // yet in this step.
            p = pool_[static_cast<std::size_t>(--count_)];  // the last live one takes its place
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::Advance(float dt) {
    // The negated test also catches NaN. With a zero duration a looping system would never leave
    // the loop below, since subtracting it would not shrink the remaining time.
    if (!(duration > 0)) {  // set to nothing while playing: no cycle to run
        emitting_ = false;
        return;
    }
    float from = cycleTime_, to = cycleTime_ + dt;
    for (;;) {
        // A step may cross the end of one or more cycles. With duration 1, clock 0.9 and dt 0.3, a
        // looping system emits for 0.9 to 1, then for 0 to 0.2, and stores 0.2.
        EmitBetween(from, std::min(to, duration));
        if (to < duration) {
            cycleTime_ = to;
            return;
        }
        if (!looping) {
            cycleTime_ = duration;
            emitting_ = false;
            return;
        }
        from = 0;  // the next cycle
        to -= duration;
        rateCarry_ = 0;
    }
}

void ParticleSystem::EmitBetween(float from, float to) {
    // The interval includes its start but not its end, so a burst on the boundary between two
    // frames fires once. A burst timed exactly at the duration does not fire.
    for (const ParticleBurst& b : bursts)
        if (b.Time >= from && b.Time < to) Emit(b.Count);
    float span = to - std::fmax(from, 0.0f);
    if (rateOverTime > 0 && span > 0) {
        // Carrying the fraction keeps the rate right at short frames: 10 per second over 0.016 s
        // adds 0.16, so the seventh frame reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += rateOverTime * span;
        int whole = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleSystem::Spawn() {
    Random& rng = random();
    const Transform& t = transform();
    // A direction within the cone, uniform over the sphere's cap.
    float cosMax = std::cos(math::Clamp(spread, 0.0f, 180.0f) * math::Deg2Rad);
    // Equal steps of the cosine cover equal areas of the sphere, so drawing the angle itself would
    // crowd particles around +z. A spread of 180 gives cosMax -1, the whole sphere.
    float cosTheta = rng.Range(cosMax, 1.0f);
    float sinTheta = std::sqrt(std::fmax(0.0f, 1 - cosTheta * cosTheta));
    float phi = rng.Range(0.0f, 2 * math::Pi);
    glm::vec3 direction = t.rotation() * glm::vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

    // Emit has checked that count_ is below the limit. The slot may hold a dead particle's values,
    // so each field is set again below.
    Particle& p = pool_[static_cast<std::size_t>(count_++)];
    p.position = t.position();
    if (shapeRadius > 0) p.position += rng.insideUnitSphere() * shapeRadius;
    p.velocity = direction * rng.Range(startSpeed.x, startSpeed.y);
    p.lifetime = rng.Range(startLifetime.x, startLifetime.y);
    p.size = rng.Range(startSize.x, startSize.y);
    p.color = startColor;
    p.age = 0;
}

void ParticleSystem::Bind(Fields& f) {
    f("Duration", duration);
    f("Looping", looping);
    f("PlayOnAwake", playOnAwake);
    f("StartDelay", startDelay);
    f("MaxParticles", maxParticles_);
    f("StartLifetime", startLifetime);
    f("StartSpeed", startSpeed);
    f("StartSize", startSize);
    f("StartColor", startColor);
    f("GravityModifier", gravityModifier);
    f("Spread", spread);
    f("ShapeRadius", shapeRadius);
    f("RateOverTime", rateOverTime);
    f("FadeOut", fadeOut);
    f("Bursts", bursts);
}

void ParticleSystem::Awake() {
    Log& log = engine().log();
    if (maxParticles_ < 0 || maxParticles_ > kMaxPool) {
        log.Info("ParticleSystem on '{}': MaxParticles {} is outside 0..{}; clamped", name(), maxParticles_,
                 kMaxPool);
    }
    if (!(duration > 0)) {
        log.Info("ParticleSystem on '{}': Duration {} must be above 0; using 1", name(), duration);
        duration = 1;
    }
    // Bind writes only the number, so the pool gets its size here, after the message above has
    // shown the unclamped value.
    SetMaxParticles(maxParticles_);
}

void ParticleSystem::OnEnable() {
    engine().Get<RendererRegistry>().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Clearing here means a later enable starts with no old particles and Play begins a fresh
    // cycle.
    Stop(true);
    if (auto* registry = engine().Find<RendererRegistry>()) registry->Remove(*this);
}

}  // namespace host
