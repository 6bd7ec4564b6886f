#include "AudioFixture.hpp"

#include "host/audio/VoiceLimit.hpp"

#include <vector>

namespace {

using VoiceLimitTest = test::AudioFixture;
constexpr int kCap = host::VoiceLimit::kMaxVoicesPerClip;

// Sources of one clip started a frame apart: only the newest kCap keep sounding.
TEST_F(VoiceLimitTest, TheVoicesThatPlayedLongestOfOneClipFallSilent) {
    struct Case {
        int sources;
        bool loop;
        int silenced;  // the first this many started
    } cases[] = {{kCap, false, 0}, {kCap + 1, false, 1}, {kCap + 3, false, 3}, {kCap + 3, true, 0}};
    for (const Case& c : cases) {
        std::vector<host::AudioSource*> sources;
        for (int i = 0; i < c.sources; ++i) {
            host::AudioSource& s = Source();
            s.Loop = c.loop;
            s.Volume = 0.05f;
            s.Play();
            sources.push_back(&s);
            world.Step();
        }
        for (int i = 0; i < c.sources; ++i)
            EXPECT_EQ(sources[i]->isPlaying(), i >= c.silenced) << c.sources << " sources, loop " << c.loop << ", #" << i;
        for (host::AudioSource* s : sources) host::DestroyImmediate(s->gameObject());
    }
}

// Coherent copies of the fixture's tone at volume v: one second of a sine of 0.5 × copies × v.
double CopiesEnergy(int copies, double volume) {
    return 44100 * 0.125 * copies * volume * copies * volume;
}

// Copies started in the same frame: the limit's worth is heard, no more.
TEST_F(VoiceLimitTest, TheMixHoldsNoMoreThanTheLimitsCopies) {
    for (int i = 0; i < kCap + 4; ++i) {
        host::AudioSource& s = Source();
        s.Volume = 0.01f;
        s.Play();
    }
    world.Run(1.0f);
    EXPECT_NEAR(Energy(), CopiesEnergy(kCap, 0.01), CopiesEnergy(kCap, 0.01) * 1e-3);
}

// One-shots count with the voices of every source; a clip under its limit is left alone
// (220 and 441 Hz over one second are orthogonal: their energies add).
TEST_F(VoiceLimitTest, OneShotsCountAcrossSourcesAndOtherClipsAreLeftAlone) {
    world.engine.Get<host::ClipLibrary>().Add(host::SoundSynth::Tone("hum", 220, 1.0f, 0.5f));
    host::AudioSource& first = Source();
    host::AudioSource& second = Source();
    host::AudioSource& other = Source("hum");
    other.Volume = 0.02f;
    other.Play();
    for (int i = 0; i < kCap + 3; ++i) (i % 2 == 0 ? first : second).PlayOneShot("tone", 0.01f);
    world.Run(1.0f);
    const double expected = CopiesEnergy(kCap, 0.01) + CopiesEnergy(1, 0.02);
    EXPECT_NEAR(Energy(), expected, expected * 1e-3);
}

}  // namespace
