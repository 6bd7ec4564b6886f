// The start-up templates of content/templates as the game scene uses them.
#include "host/anim/Animator.hpp"
#include "host/audio/AudioClip.hpp"
#include "host/audio/AudioMixer.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/audio/ClipLibrary.hpp"
#include "host/data/Spawn.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Text.hpp"
#include "run/AudioSwicher.hpp"
#include "run/CommonNote.hpp"
#include "run/LanguageButton.hpp"
#include "run/LanguagePopUp.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Spawns the chooser alone, without the game scene, so the template has to work with nothing but
// its own objects.
TEST(StartupContent, TheLanguageChooserSwitchesItsOwnLabels) {
    test::UiWorld world;
    host::GameObject* go = host::Spawn(host::TemplateRef{"LanguageChooser"}, world.scene);
    ASSERT_NE(go, nullptr);
    world.Step();
    auto* chooser = go->GetComponent<game::LanguagePopUp>();
    ASSERT_EQ(chooser->buttons().size(), 5u);
    // The path begins with the template's name, which the spawned copy keeps.
    host::Text* title = world.scene.Find("LanguageChooser/Panel/Title")->GetComponent<host::Text>();
    EXPECT_EQ(title->text(), "LANGUAGE");
    for (game::LanguageButton* button : chooser->buttons()) {
        EXPECT_TRUE(button->LangImage->gameObject().activeSelf());  // every language has its flag
        // With a start position of 0, rfind can match only at the very beginning, so a result of 0
        // means the sprite name starts with "flag_".
        EXPECT_EQ(button->LangImage->Sprite.rfind("flag_", 0), 0u);
    }
    // Press triggers the button directly, so no pointer position or finished opening animation is
    // needed.
    chooser->buttons()[3]->button()->Press();  // Español
    world.Step();
    EXPECT_EQ(world.engine.Get<host::Platform>().localization().CurrentLanguage(), "es");
    EXPECT_EQ(title->text(), "IDIOMA");
    EXPECT_TRUE(chooser->buttons()[3]->SelectedObject->activeSelf());
}

TEST(StartupContent, TheNoteBannerShowsANoteAndHidesItAgain) {
    test::UiWorld world;
    host::GameObject* go = host::Spawn(host::TemplateRef{"NoteBanner"}, world.scene);
    ASSERT_NE(go, nullptr);
    world.Step();
    ASSERT_NE(game::CommonNote::Instance, nullptr);
    // The label is hidden at first, so the search has to include inactive objects. The pointer
    // then serves for all three checks: hidden, shown, hidden again.
    host::GameObject* label = world.scene.Find("NoteBanner/Label", true);
    EXPECT_FALSE(label->activeSelf());
    game::CommonNote::Instance->ShowNote("CONTINUED!");
    world.Step();
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->GetComponent<host::Text>()->text(), "CONTINUED!");
    // Nothing asks the banner to close: it hides the label by itself within these two seconds.
    world.Run(2.0f);
    EXPECT_FALSE(label->activeSelf());
}

TEST(StartupContent, TheMusicSwitcherPlaysItsTracksInTheMajorMix) {
    test::UiWorld world;
    // Silent stand-ins keep the test from synthesising the tunes.
    for (const char* name : {"music_major", "music_minor", "music_mechanics"})
        world.engine.Get<host::ClipLibrary>().Add(host::AudioClip(name, std::vector<float>(4410, 0.0f)));
    // Spawned after the clips are in the library, so the sources find the silent ones under the
    // names they ask for.
    host::GameObject* go = host::Spawn(host::TemplateRef{"MusicSwitcher"}, world.scene);
    ASSERT_NE(go, nullptr);
    auto* music = go->GetComponent<game::AudioSwicher>();
    ASSERT_EQ(music->sources.size(), 3u);
    // Spawning alone starts nothing; StartAudios sets all three tracks going together, and the mix
    // decides which one is heard.
    for (host::AudioSource* s : music->sources) EXPECT_FALSE(s->isPlaying());
    music->StartAudios();
    for (host::AudioSource* s : music->sources) EXPECT_TRUE(s->isPlaying());
    // A transition of 0 seconds takes full effect by the next frame. It moves away from the major
    // mix: the major track ends at or below the silent level and the minor one at 0 dB, its full
    // volume.
    music->SwichAudio(game::AudioSwicher::AUDIO_TYPE::Molli, 0);
    world.Step();
    float major = 0, minor = 0;
    host::AudioMixer& mixer = world.engine.Get<host::AudioMixer>();
    mixer.GetFloat("MusicMajorVolume", major);
    mixer.GetFloat("MusicMinorVolume", minor);
    EXPECT_LE(major, host::AudioMixer::kSilentDb);
    EXPECT_FLOAT_EQ(minor, 0);
}

}  // namespace
