/*
 * Drives particle systems through simulated time and checks emission, ageing, bursts, looping,
 * random start values, motion and visibility. AddSystem builds a system that waits for Play or
 * Emit; a test sets its public fields, starts it and advances the world with Step or Run.
 * Particles last ten seconds by default, longer than any run here, so counts change through
 * emission or clearing unless a test shortens the lifetime.
 */
#include "host/math/Math.hpp"
#include "host/render/ParticleSystem.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

// A system that does not start by itself, with long-lived particles and a 10-particle pool.
host::ParticleSystem& AddSystem(test::TestWorld& world, int pool = 10) {
    // Created dormant so that playOnAwake is already false and the pool already sized when Awaken
    // runs; otherwise the system could start with its defaults.
    host::GameObject& go = world.scene.CreateDormant("Sparks");
    auto& ps = go.AddComponent<host::ParticleSystem>();
    ps.playOnAwake = false;
    ps.startLifetime = {10, 10};
    ps.SetMaxParticles(pool);
    world.scene.Awaken(go);
    return ps;
}

TEST(ParticleSystem, EmissionIsBoundedByThePool) {
    test::TestWorld world;
    host::ParticleSystem& ps = AddSystem(world);
    ps.Emit(4);
    EXPECT_EQ(ps.particleCount(), 4);
    // 4 + 25 would make 29, but the pool holds 10 and the surplus is dropped.
    ps.Emit(25);
    EXPECT_EQ(ps.particleCount(), 10);
    const host::Particle* storage = ps.particles().data();

    ps.Clear();
    // A burst is a time and a count. This one asks for 50 at time 0, to show that bursts obey the
    // same limit as Emit.
    ps.bursts = {{0, 50}};
    ps.Play();
    world.Step();
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_EQ(ps.particles().data(), storage);  // the same pool, no new storage
}

TEST(ParticleSystem, ParticlesAgeOutAndAFinishedSystemStopsPlaying) {
    test::TestWorld world;
    host::ParticleSystem& ps = AddSystem(world);
    ps.startLifetime = {0.5f, 0.5f};
    ps.duration = 0.2f;
    ps.bursts = {{0, 3}};
    ps.Play();
    // At 0.4 s the 0.2 s cycle has ended, while the particles, born at the start with 0.5 s to
    // live, have used four fifths of their life. The next 0.2 s takes them past it.
    world.Run(0.4f);
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_FALSE(ps.isEmitting());  // the cycle is over...
    EXPECT_TRUE(ps.isPlaying());    // ...but its particles live on
    for (const host::Particle& p : ps.particles()) EXPECT_LT(ps.ColorOf(p).a, 0.3f);  // fading out
    world.Run(0.2f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, BurstsFireAtTheirTimesAfterTheStartDelay) {
    test::TestWorld world;
    host::ParticleSystem& ps = AddSystem(world, 100);
    ps.startDelay = 0.5f;
    ps.bursts = {{0, 3}, {0.25f, 2}};
    ps.Play();
    // Burst times count from the end of the delay. At 0.4 s the system is still waiting; at 0.6 s
    // it is 0.1 s into its cycle and the first burst has fired; at 0.8 s it is 0.3 s in, past the
    // second burst at 0.25.
    world.Run(0.4f);
    EXPECT_EQ(ps.particleCount(), 0);
    world.Run(0.2f);
    EXPECT_EQ(ps.particleCount(), 3);
    world.Run(0.2f);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST(ParticleSystem, LoopingRepeatsTheCycleAndRateEmitsSteadily) {
    test::TestWorld world;
    host::ParticleSystem& ps = AddSystem(world, 100);
    ps.looping = true;
    ps.duration = 0.5f;
    ps.bursts = {{0, 3}};
    ps.Play();
    world.Run(1.2f);  // cycles starting at 0, 0.5 and 1.0
    EXPECT_EQ(ps.particleCount(), 9);

    // Passing true also removes the living particles; the rate check below needs to start from
    // zero.
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.bursts.clear();
    ps.rateOverTime = 30;
    ps.Play();
    world.Run(1.0f);
    // 30 per second for one second; the margin of one allows for where the last step falls.
    EXPECT_NEAR(ps.particleCount(), 30, 1);
}

TEST(ParticleSystem, StartValuesComeFromTheSeededRandomSource) {
    auto emit = [](unsigned seed) {
        test::TestWorld world(seed);
        host::ParticleSystem& ps = AddSystem(world);
        ps.startSpeed = {1, 4};
        ps.startSize = {0.1f, 0.5f};
        ps.shapeRadius = 0.5f;
        ps.Emit(5);
        // Copies the particles out, because the world that owns them is destroyed when the lambda
        // returns.
        return std::vector<host::Particle>(ps.particles().begin(), ps.particles().end());
    };
    std::vector<host::Particle> a = emit(7), b = emit(7), c = emit(8);
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        float speed = glm::length(a[i].velocity);
        EXPECT_GE(speed, 1 - 1e-5f);
        EXPECT_LE(speed, 4 + 1e-5f);
        EXPECT_LE(glm::length(a[i].position), 0.5f + 1e-5f);
    }
    // A different seed has to give a different result, or the equalities above would also hold for
    // a system that ignored its random source.
    EXPECT_NE(a[0].velocity, c[0].velocity);
}

TEST(ParticleSystem, FlyWithinTheSpreadOfItsForwardAndFall) {
    test::TestWorld world;
    host::ParticleSystem& ps = AddSystem(world, 50);
    ps.transform().SetRotation(host::math::Euler(0, 90, 0));  // forward is world +x
    ps.spread = 20;
    ps.Emit(50);
    for (const host::Particle& p : ps.particles())
        EXPECT_LE(host::math::Angle(p.velocity, {1, 0, 0}), 20.01f);

    // The 50 particles above fill the pool, so without this Emit(1) would have no room and index 0
    // would be an old particle.
    ps.Clear();
    ps.startSpeed = {0, 0};
    ps.gravityModifier = 1;
    ps.Emit(1);
    world.Run(1.0f);
    // Falling from rest for one second covers half of kGravity. The wide tolerance allows for
    // motion computed in steps, which differs slightly from the exact formula.
    EXPECT_NEAR(ps.particles()[0].position.y, -0.5f * host::ParticleSystem::kGravity, 0.1f);
    EXPECT_NEAR(ps.particles()[0].position.x, 0, 1e-6f);
}

TEST(ParticleSystem, HidingClearsAndShowingReplaysWhenPlayOnAwake) {
    test::TestWorld world;
    host::ParticleSystem& ps = AddSystem(world);
    // Set after the system has woken, so it does not start this run and Play is called by hand. It
    // takes effect when the object is shown again below.
    ps.playOnAwake = true;
    ps.bursts = {{0, 4}};
    ps.Play();
    world.Step();
    ASSERT_EQ(ps.particleCount(), 4);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    world.Step();
    EXPECT_EQ(ps.particleCount(), 4);
}

}  // namespace
