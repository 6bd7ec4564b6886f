/*
 * Checks the mixer's named levels: snapshots that fade them, values set by hand that override the
 * fades, and the gain that results along a chain of groups. Adding a group creates its parameters,
 * such as "MajorVolume" and "MajorCutoff", so a group must exist before a snapshot can move it.
 * Fades advance as the test world runs, while a set value or a zero-length transition shows at
 * once.
 */
#include "host/audio/AudioMixer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using host::AudioMixer;
using host::MixerSnapshot;

class AudioMixerTest : public ::testing::Test {
protected:
    // Starts from a value no test expects, so a failed lookup that writes nothing cannot pass for
    // a level.
    float Value(const char* name) const {
        float v = 12345;
        EXPECT_TRUE(mixer.GetFloat(name, v)) << name;
        return v;
    }
    test::TestWorld world;
    AudioMixer& mixer = world.engine.Get<AudioMixer>();
};

TEST_F(AudioMixerTest, SnapshotMovesLinearlyInDbOverUnscaledTime) {
    ASSERT_GE(mixer.AddGroup("Major", "Music"), 0);
    mixer.AddSnapshot(MixerSnapshot{"Boss", {{"MajorVolume", -40}, {"MajorCutoff", 2000}}});
    mixer.AddSnapshot(MixerSnapshot{"Level", {{"MajorVolume", 0}}});
    world.engine.time().SetTimeScale(0);  // a paused game still fades its music

    ASSERT_TRUE(mixer.TransitionTo("Boss", 1.0f));
    world.Run(0.5f);
    // Halfway through the second: 0 to -40 dB gives -20, and a cutoff going from 22000 to 2000
    // gives 12000.
    EXPECT_NEAR(Value("MajorVolume"), -20.0f, 1e-3f);
    EXPECT_NEAR(Value("MajorCutoff"), 12000.0f, 0.1f);
    EXPECT_NEAR(Value("MusicVolume"), 0.0f, 0.0f);  // not in the snapshot

    // A new transition starts from where the last one had got to.
    ASSERT_TRUE(mixer.TransitionTo("Level", 1.0f));
    world.Run(0.5f);
    // Halfway from -20 to 0. "Level" does not name the cutoff, so that parameter keeps its motion
    // towards the "Boss" value.
    EXPECT_NEAR(Value("MajorVolume"), -10.0f, 1e-3f);
    EXPECT_NEAR(Value("MajorCutoff"), 2000.0f, 0.1f);  // its own motion went on and finished
    world.Run(1.0f);
    EXPECT_EQ(Value("MajorVolume"), 0.0f);

    mixer.TransitionTo(*mixer.FindSnapshot("Boss"), 0);
    EXPECT_EQ(Value("MajorVolume"), -40.0f);  // at once
}

TEST_F(AudioMixerTest, SetFloatHoldsAParameterAgainstSnapshotsUntilCleared) {
    mixer.AddSnapshot(MixerSnapshot{"Quiet", {{"MusicVolume", -30}}});
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -4));
    mixer.TransitionTo("Quiet", 0.2f);
    world.Run(0.5f);
    EXPECT_EQ(Value("MusicVolume"), -4.0f);
    mixer.ClearFloat("MusicVolume");
    // The fade went on underneath the held value, so clearing it reveals the finished -30 and not
    // the level from before.
    EXPECT_EQ(Value("MusicVolume"), -30.0f);

    EXPECT_TRUE(mixer.SetFloat("EffectsVolume", -200));  // clamped to silence
    EXPECT_EQ(Value("EffectsVolume"), -80.0f);

    EXPECT_FALSE(mixer.SetFloat("Volume", 0));
    EXPECT_FALSE(mixer.TransitionTo("Missing", 1));
    EXPECT_TRUE(world.engine.log().Contains("AudioMixer: SetFloat: there is no parameter 'Volume'"));
    EXPECT_TRUE(world.engine.log().Contains("AudioMixer: TransitionTo: there is no snapshot 'Missing'"));
}

// Levels in dB add up along the chain, -6 - 10 - 4 = -20, which multiplies the gains. At -80 a
// group counts as fully silent, while -79 still passes a little sound.
TEST_F(AudioMixerTest, GroupLevelsChainUpToMasterAndMinus80IsSilence) {
    const int music = mixer.FindGroup("Music");
    const int effects = mixer.FindGroup("Effects");
    const int major = mixer.AddGroup("Major", "Music");
    struct Case {
        float master, music, major;
        float expectMajor, expectEffects;  // dB reaching the output, or -80 for silence
    } cases[] = {
        {0, 0, 0, 0, 0},
        {-6, -10, 0, -16, -6},
        {-6, -10, -4, -20, -6},
        {0, -80, 0, -80, 0},
        {-80, 0, 0, -80, -80},
        {0, -79, 0, -79, 0},
    };
    for (const Case& c : cases) {
        // All three are set for each case, so no level carries over from the one before.
        mixer.SetFloat("MasterVolume", c.master);
        mixer.SetFloat("MusicVolume", c.music);
        mixer.SetFloat("MajorVolume", c.major);
        auto gain = [](float db) { return db <= -80 ? 0.0f : std::pow(10.0f, db / 20); };
        EXPECT_NEAR(mixer.EffectiveGain(major), gain(c.expectMajor), 1e-6f) << c.master << " " << c.music;
        EXPECT_NEAR(mixer.EffectiveGain(effects), gain(c.expectEffects), 1e-6f);
        EXPECT_NEAR(mixer.EffectiveGain(music), gain(c.master + c.music), 1e-6f);
    }
    // A name already taken and an unknown parent both give -1 instead of a group index.
    EXPECT_EQ(mixer.AddGroup("Music", "Master"), -1);
    EXPECT_EQ(mixer.AddGroup("Drums", "Nowhere"), -1);
    EXPECT_TRUE(world.engine.log().Contains("there is no parent group 'Nowhere'"));
}

}  // namespace
