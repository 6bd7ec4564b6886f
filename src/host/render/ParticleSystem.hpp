#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace host {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    Color color;  // at birth
    float size = 0;
    float age = 0;
    float lifetime = 0;
};

// A number of particles emitted at once, `Time` seconds into each cycle.
struct ParticleBurst {
    float Time = 0;
    int Count = 10;
    void Bind(Fields& f);
};

// Simulated particles for bursts, sparkles and trails; the renderer draws the live ones.
// Every particle comes from a fixed pool sized when the system wakes, so emitting never
// allocates; emission beyond the pool is dropped.
//
// Playing runs cycles of `duration` seconds (once, or over and over when looping), after
// `startDelay`. Each cycle fires the bursts at their times and emits `rateOverTime`
// particles per second. A particle starts at the system's position (anywhere within
// `shapeRadius` of it), flies within `spread` degrees of the system's +z at its start
// speed, falls with `gravityModifier` times 9.81 along world -y, and dies at the end of
// its lifetime. Start values are drawn from [min, max] with the engine's random source.
class ParticleSystem : public Behaviour {
public:
    static constexpr float kGravity = 9.81f;
    static constexpr int kMaxPool = 10000;

    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;  // plays each time it is enabled on a shown object
    float startDelay = 0;
    glm::vec2 startLifetime{1, 1};  // min, max seconds
    glm::vec2 startSpeed{5, 5};     // min, max units per second
    glm::vec2 startSize{0.2f, 0.2f};
    Color startColor = Color::white();
    float gravityModifier = 0;
    float spread = 180;  // half-angle of the cone around +z; 180 is every direction
    float shapeRadius = 0;
    float rateOverTime = 0;
    bool fadeOut = true;  // alpha falls to 0 over each particle's life
    std::vector<ParticleBurst> bursts;

    void Play();
    // Ends emission; the live particles age out, or vanish at once with clear.
    void Stop(bool clear = false);
    void Clear();
    // Emits up to count particles now, playing or not.
    void Emit(int count);

    // From Play until Stop, or until a cycle that does not loop has ended and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    int maxParticles() const { return maxParticles_; }
    // Resizes the pool (the one time it allocates); the newest particles beyond it go.
    void SetMaxParticles(int count);
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<std::size_t>(count_)}; }
    // A particle's colour now: its birth colour, fading out when fadeOut is set.
    Color ColorOf(const Particle& p) const;
    // Seconds into the current cycle (negative during the start delay).
    float cycleTime() const { return cycleTime_; }

    void Bind(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Simulate(float dt);
    void Advance(float dt);
    void EmitBetween(float from, float to);
    void Spawn();

    int maxParticles_ = 100;
    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace host
