#include "host/audio/ClipLibrary.hpp"
#include "host/audio/MusicSynth.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(ClipLibrary, EveryBuiltInSoundIsAudibleAndWithinRange) {
    test::TestWorld world;
    host::ClipLibrary& library = world.engine.Get<host::ClipLibrary>();
    for (std::string_view name : host::ClipLibrary::BuiltInNames()) {
        const host::AudioClip* clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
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
