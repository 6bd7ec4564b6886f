// The tile-path home screen, the music switcher and the display settings.
#include "host/audio/AudioClip.hpp"
#include "host/audio/AudioMixer.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/audio/ClipLibrary.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/ui/Image.hpp"
#include "run/AudioSwicher.hpp"
#include "run/ContentLoader.hpp"
#include "run/DeviceSettings.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Type = game::AudioSwicher::AUDIO_TYPE;

// A second of silence stands in for a music track, so no tune is synthesised.
void AddTrack(host::Engine& engine, const char* name) {
    // The clip is stored under this name, and a source plays it by naming it in its Clip field.
    engine.Get<host::ClipLibrary>().Add(host::AudioClip(name, std::vector<float>(host::AudioClip::kSampleRate, 0.0f)));
}

// Used by the ContentLoader tests, which load scene 2 from here; the mixer tests need no content.
const std::string kFixtures = std::string(SKYRUSH_SOURCE_DIR) + "/tests/run/startup_fixtures";

// A mixer with one group per track; each snapshot opens one of them (the freeze mix
// muffles the major track).
class AudioSwicherTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::AudioMixer& mixer = this->mixer();
        // The snapshot parameters start with these group names: Major goes with MajorVolume and
        // MajorCutoff, Mech with MechVolume.
        for (const char* group : {"Major", "Minor", "Mech"}) mixer.AddGroup(group, "Music");
        // The first three snapshots are named like the AUDIO_TYPE values. The numbers are the
        // major, minor and mechanics volumes in dB, 0 being open and -80 shut, then the cutoff of
        // the major track.
        mixer.AddSnapshot(Snapshot("Duuri", 0, -80, -80, 22000));
        mixer.AddSnapshot(Snapshot("Molli", -80, 0, -80, 22000));
        mixer.AddSnapshot(Snapshot("Mechanics", -80, -80, 0, 22000));
        mixer.AddSnapshot(Snapshot("DuuriFreeze", 0, -80, -80, 600));
        mixer.TransitionTo("Molli", 0);  // somewhere else to start from

        host::GameObject& go = world.Create("Music");
        for (const char* clip : {"track_major", "track_minor", "track_mechanics"}) {
            AddTrack(world.engine, clip);
            auto& source = world.Create(clip, &go.transform()).AddComponent<host::AudioSource>();
            // Keeps the tracks quiet until StartAudios, so a test can tell that the switcher
            // started them.
            source.PlayOnAwake = false;
            source.Loop = true;
            source.Clip = clip;
            switcher_sources.push_back(&source);
        }
        // The object is already live, so the switcher wakes as it is added and the sources reach
        // it afterwards. They must be set before a test calls StartAudios.
        switcher = &go.AddComponent<game::AudioSwicher>();
        switcher->sources = switcher_sources;
    }

    static host::MixerSnapshot Snapshot(const char* name, float major, float minor, float mech, float cutoff) {
        return {name,
                {{"MajorVolume", major}, {"MinorVolume", minor}, {"MechVolume", mech}, {"MajorCutoff", cutoff}}};
    }
    host::AudioMixer& mixer() { return world.engine.Get<host::AudioMixer>(); }
    float Param(const char* name) {
        float v = 0;
        mixer().GetFloat(name, v);
        return v;
    }

    test::TestWorld world;
    game::AudioSwicher* switcher = nullptr;
    std::vector<host::AudioSource*> switcher_sources;
};

TEST_F(AudioSwicherTest, StartPlaysEveryTrackInTheMajorMixAtOnce) {
    EXPECT_EQ(game::AudioSwicher::Instance, switcher);
    // A different type is set first to show that StartAudios goes back to Duuri whatever was
    // chosen before.
    switcher->MusicType = Type::Molli;
    switcher->StartAudios();
    for (host::AudioSource* s : switcher_sources) EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(switcher->MusicType, Type::Duuri);
    // SetUp left the mixer in Molli, yet one frame is enough to reach the major mix, so starting
    // involves no audible fade.
    world.Step();
    EXPECT_FLOAT_EQ(Param("MajorVolume"), 0);
    EXPECT_FLOAT_EQ(Param("MinorVolume"), -80);

    switcher->Pause(true);
    for (host::AudioSource* s : switcher_sources) EXPECT_FALSE(s->isPlaying());
    switcher->Pause(false);
    for (host::AudioSource* s : switcher_sources) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSwicherTest, SwitchingMovesOverTheTransitionAndTheCurrentMixIsLeftAlone) {
    switcher->StartAudios();
    world.Step();
    switcher->SwichAudio(Type::Molli, 0.8f);
    world.Run(0.4f);
    // From -80 to 0 dB over 0.8 seconds, 0.4 seconds gives -40; the tolerance of 2 allows for
    // whole frames.
    EXPECT_NEAR(Param("MinorVolume"), -40, 2);  // half way
    switcher->SwichAudio(Type::Molli, 0.8f);     // already the mix: no new transition
    // Had the repeated call begun a new 0.8 second transition from -40, the volume would be about
    // -20 here instead of 0.
    world.Run(0.4f);
    EXPECT_NEAR(Param("MinorVolume"), 0, 0.01f);
    EXPECT_EQ(switcher->MusicType, Type::Molli);

    switcher->SwichAudio(Type::Mechanics, 0);
    world.Step();
    EXPECT_FLOAT_EQ(Param("MechVolume"), 0);
    EXPECT_FLOAT_EQ(Param("MinorVolume"), -80);
}

TEST_F(AudioSwicherTest, FreezeMufflesOnlyTheMajorMix) {
    switcher->StartAudios();
    world.Step();
    // In the major mix, freezing moves to the DuuriFreeze snapshot: the volumes stay the same and
    // only the cutoff drops from 22000 to 600.
    switcher->Freeze(true);
    world.Run(1.0f);
    EXPECT_NEAR(Param("MajorCutoff"), 600, 1);
    switcher->Freeze(false);
    world.Run(0.2f);
    EXPECT_NEAR(Param("MajorCutoff"), 22000, 1);

    switcher->SwichAudio(Type::Molli, 0);
    world.Step();
    switcher->Freeze(true);  // a boss fight: the music stays as it is
    // Waits as long as the freeze above was given, so a muffling that did start would show in the
    // cutoff.
    world.Run(1.0f);
    EXPECT_NEAR(Param("MajorCutoff"), 22000, 1);
    EXPECT_FLOAT_EQ(Param("MinorVolume"), 0);
}

TEST(ContentLoaderTest, StartsTheMusicThenLoadsTheTilePathSceneWithAProgressBar) {
    test::TestWorld world;
    world.engine.Get<host::Content>().SetDirectory(kFixtures);
    // One object per frame stretches the load over several frames; otherwise the bar could go from
    // empty to full with no partial value to see.
    world.engine.Get<host::SceneLoader>().SetObjectsPerFrame(1);
    auto& music = world.Create("Music").AddComponent<game::AudioSwicher>();
    auto& track = world.Create("Track").AddComponent<host::AudioSource>();
    track.PlayOnAwake = false;
    AddTrack(world.engine, "track");
    track.Clip = "track";
    music.sources = {&track};

    host::GameObject& player = world.Create("Player");
    // The mesh is never handed to the loader, yet it is switched off on the first frame and on
    // again once the load is done.
    auto& mesh = world.Create("Mesh", &player.transform()).AddComponent<host::MeshRenderer>();
    host::GameObject& loading = world.Create("Loading");
    auto& bar = world.Create("Bar", &loading.transform()).AddComponent<host::Image>();
    bar.FillAmount = 0;
    host::GameObject& play = world.Create("Play");
    // Starts hidden, so seeing it later proves that the loader revealed it.
    play.SetActive(false);
    auto& home = world.Create("Home").AddComponent<game::ContentLoader>();
    // These fields are filled before the first Step, when the loader begins its work.
    home.Loading = &loading;
    home.LoadingBar = &bar;
    home.HomeButtons = {&play};

    world.Step();
    EXPECT_FALSE(mesh.enabled());
    // The opening wait ends somewhere between 0.4 and 0.6 seconds. Until then there are no buttons
    // and no music; afterwards both appear and the loading panel goes.
    world.Run(0.4f);
    EXPECT_FALSE(play.activeSelf());
    EXPECT_FALSE(track.isPlaying());
    world.Run(0.2f);
    EXPECT_TRUE(play.activeSelf());
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_TRUE(track.isPlaying());

    // The panel and the buttons change within the call itself, before any frame runs.
    home.StartLoading();
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_FALSE(play.activeSelf());
    bool sawPartial = false;
    // Stops after 30 frames, so a load that never ends fails the assertion below instead of
    // hanging the test. The bar is sampled after each frame to catch a value strictly between 0
    // and 1.
    for (int i = 0; i < 30 && !home.done(); ++i) {
        world.Step();
        if (bar.FillAmount > 0 && bar.FillAmount < 1) sawPartial = true;
    }
    ASSERT_TRUE(home.done());
    EXPECT_TRUE(sawPartial);
    EXPECT_NE(world.engine.FindScene(2), nullptr);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_TRUE(mesh.enabled());
}

// The home screen hides while the mode is open and comes back a frame after the mode closes,
// so the tap that closed it is not taken for a tap on the home screen; the mode opens again.
TEST(ContentLoaderTest, BackHomeClosesTheModeAndShowsTheHomeScreenAFrameLater) {
    test::TestWorld world;
    world.engine.Get<host::Content>().SetDirectory(kFixtures);
    host::GameObject& screen = world.Create("Start");
    // The button sits inside the home screen, so hiding the screen hides it as well, whatever its
    // own flag says.
    host::GameObject& play = world.Create("Play", &screen.transform());
    host::GameObject& loading = world.Create("Loading");
    auto& home = world.Create("Home").AddComponent<game::ContentLoader>();
    home.Loading = &loading;
    home.HomeButtons = {&play};
    home.HomeScreen = &screen;
    // Gets past the opening wait before the first StartLoading.
    world.Run(0.6f);

    // The second round shows that closing resets the loader. If done() stayed true, the wait loop
    // would end at once and scene 2 would not be found.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        home.StartLoading();
        EXPECT_FALSE(screen.activeSelf());
        for (int i = 0; i < 30 && !home.done(); ++i) world.Step();
        ASSERT_TRUE(home.done());
        ASSERT_NE(world.engine.FindScene(2), nullptr);
        home.StartLoading();  // a second tap while open loads nothing more
        // The two are the test world's own scene and the mode; a second load would make three.
        EXPECT_EQ(world.engine.scenes().size(), 2u);

        // Closing is spread over frames: nothing shows in the call itself, the mode's scene is
        // gone after one step, and the home screen is back after the second.
        home.BackHome();
        EXPECT_FALSE(screen.activeSelf()) << "not in the frame of the tap";
        world.Step();
        EXPECT_EQ(world.engine.FindScene(2), nullptr);
        world.Step();
        EXPECT_TRUE(screen.activeSelf());
        EXPECT_TRUE(play.activeSelf());
        EXPECT_FALSE(loading.activeSelf());
    }
}

TEST(DeviceSettingsTest, AimsAtSixtyFramesASecond) {
    test::TestWorld world;
    host::AppServices& app = world.engine.Get<host::Platform>().app();
    // Set to another rate first, so the 60 read below must come from the component, which applies
    // it as soon as it is added, with no frame run.
    app.SetTargetFrameRate(30);
    auto& settings = world.Create("Device").AddComponent<game::DeviceSettings>();
    EXPECT_EQ(game::DeviceSettings::Instance, &settings);
    EXPECT_EQ(app.targetFrameRate(), 60);
    // The platform name is passed in, so both answers can be checked on whatever machine runs the
    // test.
    EXPECT_TRUE(game::DeviceSettings::IsMobile("Android"));
    EXPECT_FALSE(game::DeviceSettings::IsMobile("Linux"));
}

}  // namespace
