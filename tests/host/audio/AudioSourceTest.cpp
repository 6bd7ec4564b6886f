/*
 * Follows a single source through its life: play, pause, delay, loop, one-shots, hiding, and
 * missing clips or groups. Running the world advances the source and mixes its sound into the
 * fixture's recording, so a test can compare the reported play position with the energy or samples
 * that came out. The fixture's sources do not play on waking, so a test starts them itself.
 */
#include "AudioFixture.hpp"

namespace {

using AudioSourceTest = test::AudioFixture;

// A one-second clip lasts 60 / pitch frames. At pitch 1.5 that is 40: after 39 frames the position
// is 39 / 60 * 1.5 = 0.975 and one more step ends it.
TEST_F(AudioSourceTest, PitchResamplesTheClipLength) {
    struct Case {
        float pitch;
        int framesToFinish;  // 60 frames a second
    } cases[] = {{1, 60}, {2, 30}, {0.5f, 120}, {1.5f, 40}};
    for (const Case& c : cases) {
        host::AudioSource& s = Source();
        s.Pitch = c.pitch;
        s.Play();
        world.Step(c.framesToFinish - 1);
        EXPECT_TRUE(s.isPlaying()) << c.pitch;
        EXPECT_NEAR(s.time(), (c.framesToFinish - 1) / 60.0f * c.pitch, 1e-3f);
        world.Step();
        EXPECT_FALSE(s.isPlaying()) << c.pitch;
        // Finishing rewinds the position to 0, it does not rest at the clip's end.
        EXPECT_EQ(s.time(), 0.0f);
        host::DestroyImmediate(s.gameObject());
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    host::AudioSource& s = Source();
    s.Play();
    world.Run(0.25f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // The recording keeps growing in silence during the pause, so its length marks where the
    // paused stretch begins.
    const int before = recording.frames();
    world.Run(0.5f);
    EXPECT_NEAR(s.time(), 0.25f, 1e-4f);
    EXPECT_EQ(Energy(before, recording.frames()), 0.0);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    world.Run(0.5f);
    EXPECT_NEAR(s.time(), 0.75f, 1e-4f);
    world.Run(0.25f);
    EXPECT_FALSE(s.isPlaying());
    // The total shows that the pause neither lost nor repeated a part of the tone.
    EXPECT_NEAR(Energy(), kToneEnergy, kToneEnergy * 1e-3);  // the whole tone, once
}

TEST_F(AudioSourceTest, PlayDelayedWaitsInSilence) {
    // A waiting source already counts as playing, though its position stays at 0 until the delay
    // is over.
    host::AudioSource& s = Source();
    s.PlayDelayed(0.5f);
    EXPECT_TRUE(s.isPlaying());
    world.Run(0.5f);
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(Energy(), 0.0);
    world.Run(0.5f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    // The second half-second of the recording holds half of the one-second tone, and so half its
    // energy.
    EXPECT_NEAR(Energy(22050, 44100), kToneEnergy / 2, kToneEnergy * 1e-3);
    world.Run(0.5f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndOneShotsPlayAlongsideUntilStopped) {
    host::AudioSource& s = Source();
    s.Loop = true;
    s.Play();
    world.Run(1.5f);
    EXPECT_TRUE(s.isPlaying());
    // 1.5 seconds into a looping one-second clip is 0.5.
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);

    s.PlayOneShot("blip", 0.5f);
    // Stop ends the one-shot along with the loop; otherwise the source would still count as
    // playing.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    s.PlayOneShot("blip");
    EXPECT_TRUE(s.isPlaying());  // a one-shot alone counts as playing
    world.Run(0.5f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, HidingStopsAndPlayOnAwakeStartsAgain) {
    host::AudioSource& s = Source();
    // The source woke with PlayOnAwake off, so it takes a hide and a show for the new setting to
    // act.
    s.PlayOnAwake = true;
    s.Loop = true;
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    world.Run(0.5f);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();  // ignored while hidden
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(world.engine.log().Contains("AudioSource on 'Speaker': Play on a disabled or hidden source is ignored"));
    s.gameObject().SetActive(true);
    // Showing starts the clip from the beginning, not from the place where hiding cut it off.
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, UnknownClipOrGroupIsReportedOnce) {
    host::AudioSource& s = Source("nothing");
    s.Play();
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    int lines = 0;
    // Counts matching lines, because Contains() could not tell one report from two.
    for (const std::string& line : world.engine.log().Lines()) lines += line == "ClipLibrary: there is no clip 'nothing'";
    EXPECT_EQ(lines, 1);

    // An unknown group does not silence the source; its sound still reaches the output.
    host::AudioSource& lost = Source("tone", "Voices");
    lost.Play();
    world.Run(0.5f);
    EXPECT_TRUE(world.engine.log().Contains("there is no mixer group 'Voices'; it plays into Master"));
    EXPECT_GT(Energy(), 0.0);
}

}  // namespace

namespace {

// At pitch 1 the mix is the clip's own samples, frame for frame, across the loop point and
// from a start set between frames or on one; at another pitch it interpolates between them.
TEST_F(AudioSourceTest, TheMixFollowsTheClipSampleForSample) {
    struct Case {
        float pitch;
        float startSeconds;
        bool loop;
    };
    const std::vector<float>& tone = world.engine.Get<host::ClipLibrary>().Get("tone")->samples();
    const int n = static_cast<int>(tone.size());
    // The third case starts a quarter of a frame in, so its output lies between samples even at
    // pitch 1.
    for (const Case c : {Case{1, 0, true}, Case{1, 0.5f, true}, Case{1, 0.25f / 44100, false}, Case{0.5f, 0.1f, true}}) {
        recording.Clear();
        host::AudioSource& s = Source();
        s.Loop = c.loop;
        s.Pitch = c.pitch;
        s.Play();
        // The start is set after Play and before the first step, so output frame 0 falls on it.
        s.SetTime(c.startSeconds);
        world.Step(90);  // 1.5 s: past the end of the one-second tone
        const double start = static_cast<double>(c.startSeconds) * 44100;
        const std::vector<float>& out = recording.samples();
        // The tone repeats every 100 frames. A stride of 97 shares no factor with that, so the
        // checks drift through the whole wave.
        for (int i = 0; i < recording.frames(); i += 97) {
            const double at = start + c.pitch * i;
            float expected = 0;
            // Without looping, silence is expected from the last sample on, as there is no next
            // one to blend with.
            if (c.loop || at < n - 1) {
                const double wrapped = std::fmod(at, static_cast<double>(n));
                const int k = static_cast<int>(wrapped);
                const float frac = static_cast<float>(wrapped - k);
                // The neighbour wraps too: the clip's last sample blends into its first, so the
                // loop has no gap.
                expected = tone[k] + (tone[(k + 1) % n] - tone[k]) * frac;
            }
            ASSERT_NEAR(out[2 * i], expected, 1e-4f) << "pitch " << c.pitch << " start " << c.startSeconds << " frame " << i;
            ASSERT_EQ(out[2 * i], out[2 * i + 1]);
        }
        // Stops this source, so it does not sound in the next case's recording.
        s.gameObject().SetActive(false);
    }
}

}  // namespace
