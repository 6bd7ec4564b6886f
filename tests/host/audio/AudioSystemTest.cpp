/*
 * Checks what the whole audio path delivers, from sources through mixer groups and listener to the
 * recorded output. The tests run the world for a known time and compare the recording with the
 * tone's known energy, which goes with the square of the amplitude. They also pin the number of
 * samples produced per frame, the limit on loud mixes, the listener's volume and pause, and the
 * low-pass filter.
 */
#include "AudioFixture.hpp"
#include "host/audio/AudioListener.hpp"
#include "host/audio/AudioMixerSetup.hpp"

#include <algorithm>
#include <cmath>

namespace {

using AudioSystemTest = test::AudioFixture;

TEST_F(AudioSystemTest, KnownToneReachesTheOutputWithItsEnergyScaledByTheMix) {
    struct Case {
        const char* group;
        float groupDb, masterDb, sourceVolume;
        double expectedShare;  // of the tone's energy
    } cases[] = {
        {"Effects", 0, 0, 1, 1.0},
        {"Effects", -6.0206f, 0, 1, 0.25},
        {"Music", -3.0103f, -3.0103f, 1, 0.25},  // levels chain through Master
        {"Music", 0, 0, 0.5f, 0.25},
        {"Effects", -80, 0, 1, 0.0},
        {"Music", 0, -80, 1, 0.0},
    };
    // A level of -6.0206 dB halves the amplitude, which leaves a quarter of the energy. Two steps
    // of -3.0103 dB, one on the group and one on Master, come to the same, as does a source volume
    // of 0.5.
    for (const Case& c : cases) {
        recording.Clear();
        // The group not under test goes back to 0 dB, so the previous case leaves nothing behind.
        mixer.SetFloat("EffectsVolume", c.group[0] == 'E' ? c.groupDb : 0);
        mixer.SetFloat("MusicVolume", c.group[0] == 'M' ? c.groupDb : 0);
        mixer.SetFloat("MasterVolume", c.masterDb);
        host::AudioSource& s = Source("tone", c.group);
        s.Volume = c.sourceVolume;
        s.Play();
        world.Run(1.0f);
        ASSERT_EQ(recording.frames(), 44100);
        EXPECT_NEAR(Energy(), kToneEnergy * c.expectedShare, kToneEnergy * 1e-3) << c.group << " " << c.groupDb;
        EXPECT_EQ(recording.Energy(1, 0, 44100), Energy());  // mono sources sound in both ears
        // Removes the case's source, so the scene does not fill up with finished ones.
        host::DestroyImmediate(s.gameObject());
    }
}

TEST_F(AudioSystemTest, LoudCrowdsSaturateBelowFullScale) {
    // Three tones in step at amplitude 0.5 add up to more than full scale; the output must bend
    // them below 1.0, not merely cut them off at it.
    for (int i = 0; i < 3; ++i) Source().Play();  // 1.5 at the crests
    world.Run(0.1f);
    float peak = 0;
    for (float s : recording.samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(peak, 1.0f);
}

TEST_F(AudioSystemTest, EachFrameMixesItsShareOfSamplesCarryingTheRemainder) {
    // Ten times 573.3 is 5733. Dropping the fraction in each frame would give 5730, and the sound
    // would slowly fall behind.
    world.Step(10, 0.013f);  // 573.3 frames a frame
    EXPECT_EQ(recording.frames(), 5733);
    world.engine.time().SetTimeScale(0.25f);  // sound runs on unscaled time
    world.Step(3, 0.1f);
    // Three steps of 0.1 s at 44100 make 13230, with no trace of the time scale of 0.25.
    EXPECT_EQ(recording.frames(), 5733 + 13230);
}

TEST_F(AudioSystemTest, ListenerScalesEverythingAndItsPauseHoldsEverySource) {
    host::AudioListener& ears = world.Create("Camera").AddComponent<host::AudioListener>();
    ears.Volume = 0.5f;
    host::AudioSource& s = Source();
    s.Play();
    world.Run(0.5f);
    // Half the volume is a quarter of the energy, over half of the tone.
    EXPECT_NEAR(Energy(), kToneEnergy / 2 * 0.25, kToneEnergy * 1e-3);
    ears.Paused = true;
    const int before = recording.frames();
    world.Run(0.5f);
    // Output goes on during the pause but is silent, and the source's position stands still.
    EXPECT_EQ(Energy(before, recording.frames()), 0.0);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    ears.Paused = false;
    world.Run(0.25f);
    EXPECT_NEAR(s.time(), 0.75f, 1e-4f);
}

TEST_F(AudioSystemTest, LowPassCutoffMufflesHighSoundsAndSnapshotsFromSceneData) {
    world.engine.Get<host::ClipLibrary>().Add(host::SoundSynth::Tone("high", 4410, 1.0f, 0.5f));
    // Created dormant so that the groups and snapshots are in place before the setup wakes and
    // hands them to the mixer.
    host::GameObject& go = world.scene.CreateDormant("Mixer");
    auto& setup = go.AddComponent<host::AudioMixerSetup>();
    setup.Groups = {{"Major", "Music"}};
    setup.Snapshots = {{"Level", {{"MajorCutoff", 22000}}}, {"Freeze", {{"MajorCutoff", 1000}, {"Bogus", 1}}}};
    setup.StartSnapshot = "Level";
    world.scene.Awaken(go);
    // The bad entry is reported by its place in the data; the snapshot's good entry still works,
    // as the muffling below shows.
    EXPECT_TRUE(world.engine.log().Contains(
        "AudioMixerSetup on 'Mixer': Snapshots[1].Values[1].Parameter 'Bogus' is no mixer parameter"));

    host::AudioSource& high = Source("high", "Major");
    high.Loop = true;
    high.Play();
    world.Run(0.5f);
    const double open = Energy();
    EXPECT_NEAR(open, kToneEnergy / 2, kToneEnergy * 1e-3);
    // A zero-length transition drops the cutoff at once to 1000 Hz, well under the 4410 Hz tone.
    mixer.TransitionTo("Freeze", 0);
    world.Run(0.5f);
    const double window = kToneEnergy * 0.4;  // the unfiltered energy of 0.4 s
    // Skips the first 4410 frames, 0.1 s, after the switch, which leaves the 0.4 s that the window
    // stands for.
    EXPECT_LT(Energy(22050 + 4410, 44100) / window, 0.08);  // once the filter has settled

    host::AudioSource& low = Source("tone", "Major");  // well below the cutoff: mostly kept
    high.Stop();
    low.Play();
    const int before = recording.frames();
    world.Run(0.5f);
    // Again measured 0.1 s after the change, so neither the filter's settling nor the end of the
    // high tone counts.
    EXPECT_GT(Energy(before + 4410, recording.frames()) / window, 0.75);
}

}  // namespace
