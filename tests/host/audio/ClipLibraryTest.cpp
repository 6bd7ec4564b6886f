#include "host/audio/ClipLibrary.hpp"
#include "host/audio/LayeredClip.hpp"
#include "host/audio/MusicSynth.hpp"
#include "AudioFixture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(ClipLibrary, EveryBuiltInSoundIsAudibleAndWithinRange) {
    test::TestWorld world;
    host::ClipLibrary& library = world.engine.Get<host::ClipLibrary>();
    for (std::string_view name : host::ClipLibrary::BuiltInNames()) library.Get(name);
    library.FinishPending();
    for (std::string_view name : host::ClipLibrary::BuiltInNames()) {
        const host::AudioClip* clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->pending()) << name;
        EXPECT_EQ(clip->name(), name);
        float peak = 0;
        double energy = 0;
        for (float s : clip->samples()) {
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 0.95f) << name;
        EXPECT_GT(std::sqrt(energy / clip->frames()), 0.01) << name;  // not silent
        EXPECT_EQ(library.Get(name), clip);  // built once
    }
    EXPECT_EQ(library.Get("music_major")->length(), library.Get("music_minor")->length());  // they play in step
}

TEST(ClipLibrary, AddedClipsKeepTheirNameAndUnknownNamesAreReported) {
    test::TestWorld world;
    host::ClipLibrary& library = world.engine.Get<host::ClipLibrary>();
    const host::AudioClip* mine = library.Add(host::AudioClip("mine", std::vector<float>(10, 0.1f)));
    EXPECT_EQ(library.Get("mine"), mine);
    EXPECT_EQ(library.Add(host::AudioClip("mine", {})), mine);
    EXPECT_EQ(library.Get("nope"), nullptr);
    EXPECT_TRUE(world.engine.log().Contains("ClipLibrary: there is no clip 'nope'"));
    EXPECT_TRUE(world.engine.log().Contains("ClipLibrary: a clip 'mine' exists already"));
}

// Rendering a tune in slices of any size gives the same samples as rendering it at once.
TEST(MusicSynth, ScoreRenderedInSlicesMatchesTheWholeRender) {
    const host::AudioClip whole = host::MusicSynth::Render("m", host::MusicSynth::Mechanics());
    for (std::size_t budget : {std::size_t{1}, std::size_t{5000}, host::ClipBaker::kSliceSamples}) {
        host::LayeredClip score = host::MusicSynth::Score("m", host::MusicSynth::Mechanics());
        int slices = 1;
        while (!score.Step(budget)) ++slices;
        EXPECT_GT(slices, 1) << budget;
        const host::AudioClip sliced = score.TakeClip();
        EXPECT_EQ(sliced.samples(), whole.samples()) << budget;
    }
}

// The music is made away from the frame: asked for, it is pending at once, and every tune
// asked for together is filled in at the start of the same later frame; its sources wait at
// their start meanwhile and then play from the beginning, in step.
class LongClips : public test::AudioFixture, public ::testing::WithParamInterface<host::ClipBaker::Mode> {};

TEST_P(LongClips, ArePendingUntilFilledInTogetherAndTheirSourcesWaitAtTheStart) {
    host::ClipLibrary& library = world.engine.Get<host::ClipLibrary>();
    library.SetBakerMode(GetParam());
    host::AudioSource& major = Source("music_major");
    host::AudioSource& minor = Source("music_minor");
    major.Loop = minor.Loop = true;
    major.Play();
    minor.Play();
    const host::AudioClip* majorClip = library.Get("music_major");
    const host::AudioClip* minorClip = library.Get("music_minor");
    ASSERT_TRUE(majorClip->pending());
    EXPECT_TRUE(library.hasPending());
    EXPECT_TRUE(major.isPlaying());

    int frames = 0;
    while (library.hasPending() && frames < 2000) {
        world.Step();
        ++frames;
        EXPECT_EQ(majorClip->pending(), minorClip->pending()) << frames;
        if (majorClip->pending()) {
            EXPECT_EQ(major.time(), 0.0f);
        }
    }
    if (GetParam() == host::ClipBaker::Mode::Worker) library.FinishPending();
    if (GetParam() == host::ClipBaker::Mode::InFrames) {
        EXPECT_GT(frames, 10);  // a slice a frame
    }
    ASSERT_FALSE(majorClip->pending());
    EXPECT_EQ(majorClip->samples(), host::MusicSynth::Render("x", host::MusicSynth::Major()).samples());
    EXPECT_EQ(major.time(), minor.time());

    const int heard = recording.frames();
    world.Step(30);
    EXPECT_GT(Energy(heard), 100.0);
    EXPECT_GE(major.time(), 0.5f);
    EXPECT_EQ(major.time(), minor.time());
}

INSTANTIATE_TEST_SUITE_P(Modes, LongClips,
                         ::testing::Values(host::ClipBaker::Mode::Worker, host::ClipBaker::Mode::InFrames));

// A library closed while its worker is busy stops the worker without waiting for the music.
TEST(ClipLibrary, ClosingWhileTheMusicIsMadeStopsTheWorker) {
    auto world = std::make_unique<test::TestWorld>();
    host::ClipLibrary& library = world->engine.Get<host::ClipLibrary>();
    library.PrepareLongClips();
    EXPECT_TRUE(library.hasPending());
    EXPECT_TRUE(library.Get("music_mechanics")->pending());
    world.reset();  // joins the worker; a hang or a write into freed memory fails here
}

TEST(MusicSynth, NoteNames) {
    EXPECT_EQ(host::MusicSynth::NoteNumber("A4"), 69);
    EXPECT_EQ(host::MusicSynth::NoteNumber("C4"), 60);
    EXPECT_EQ(host::MusicSynth::NoteNumber("G#5"), 80);
    EXPECT_EQ(host::MusicSynth::NoteNumber("Bb3"), 58);
    EXPECT_EQ(host::MusicSynth::NoteNumber("H2"), -1);
    EXPECT_EQ(host::MusicSynth::NoteNumber("C"), -1);
    EXPECT_EQ(host::MusicSynth::NoteNumber("C#"), -1);
    EXPECT_NEAR(host::MusicSynth::Frequency(57), 220.0f, 1e-3f);
}

}  // namespace
