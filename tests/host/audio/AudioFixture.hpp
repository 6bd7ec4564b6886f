#pragma once
// A test world whose audio goes into a recording, with a one-second 441 Hz tone at
// amplitude 0.5 in the clip library as "tone".
#include "host/audio/AudioSource.hpp"
#include "host/audio/AudioSystem.hpp"
#include "host/audio/ClipLibrary.hpp"
#include "host/audio/RecordingOutput.hpp"
#include "host/audio/SoundSynth.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace test {

class AudioFixture : public ::testing::Test {
protected:
    static constexpr double kToneEnergy = 44100 * 0.125;  // one second of a 0.5 sine, per channel

    AudioFixture() : audio(world.engine.Get<host::AudioSystem>()), mixer(world.engine.Get<host::AudioMixer>()) {
        audio.SetOutput(&recording);
        world.engine.Get<host::ClipLibrary>().Add(host::SoundSynth::Tone("tone", 441, 1.0f, 0.5f));
    }

    host::AudioSource& Source(const char* clip = "tone", const char* output = "Master") {
        host::GameObject& go = world.scene.CreateDormant("Speaker");
        host::AudioSource& s = go.AddComponent<host::AudioSource>();
        s.Clip = clip;
        s.Output = output;
        s.PlayOnAwake = false;
        world.scene.Awaken(go);
        return s;
    }

    double Energy(int from = 0, int to = 1 << 30) const { return recording.Energy(0, from, to); }

    TestWorld world;
    host::AudioSystem& audio;
    host::AudioMixer& mixer;
    host::RecordingOutput recording;
};

}  // namespace test
