// The one-line note, the notification box, the mirrored label and the help links.
#include "host/anim/Animator.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedAppServices.hpp"
#include "host/render/TextMesh.hpp"
#include "host/ui/Text.hpp"
#include "run/CommonNote.hpp"
#include "run/CopyText.hpp"
#include "run/HelpScreen.hpp"
#include "run/NotifyBox.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The platform keeps ownership, so the returned reference must not be used after the engine is
// gone.
host::ScriptedAppServices& InstallApp(host::Engine& engine) {
    return engine.Get<host::Platform>().Install(std::make_unique<host::ScriptedAppServices>(engine.log()));
}

host::AnimatorState State(std::string name, float length) {
    host::AnimatorState s;
    s.Name = std::move(name);
    s.Length = length;
    return s;
}

TEST(CommonNoteTest, ASecondNoteReplacesTheFirstAndRestartsTheAnnouncement) {
    test::TestWorld world;
    host::GameObject& go = world.Create("Note");
    auto& text = go.AddComponent<host::Text>();
    auto& animator = go.AddComponent<host::Animator>();
    animator.States = {State("Hidden", 1), State("NoteShow", 2)};
    auto& note = go.AddComponent<game::CommonNote>();
    note.NoteText = &text;
    note.NoteAnim = &animator;
    // The note registers itself as soon as it is added; no step is needed before others can reach
    // it.
    EXPECT_EQ(game::CommonNote::Instance, &note);

    note.ShowNote("CONTINUED!");
    // "NoteShow" lasts 2 s, so one second in stands at 1 / 2 = 0.5. The tolerance allows for the
    // length of a frame.
    world.Run(1.0f);
    ASSERT_TRUE(animator.IsInState("NoteShow"));
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 0.02f);
    // The animator is already in "NoteShow", so merely asking for that state would not do: the
    // time has to go back to 0, and it is read before another frame runs.
    note.ShowNote("LEVEL 2 BEATED");
    EXPECT_EQ(text.text(), "LEVEL 2 BEATED");
    EXPECT_NEAR(animator.NormalizedTime(), 0.0f, 1e-6f);

    // The static pointer must be cleared with the object, or later callers would reach a destroyed
    // note.
    host::DestroyImmediate(go);
    EXPECT_EQ(game::CommonNote::Instance, nullptr);
}

// The count of closings lives in the box and is checked when the object is shown.
TEST(NotifyBoxTest, ShowsAtMostTwicePerLaunch) {
    test::TestWorld world;
    host::GameObject& go = world.Create("Box");
    auto& box = go.AddComponent<game::NotifyBox>();
    box.CloseNotification();
    EXPECT_FALSE(go.activeSelf());
    go.SetActive(true);
    EXPECT_TRUE(go.activeSelf());  // closed once: shows again
    box.CloseNotification();
    // The box turns itself off within this call, and that does not count as another closing: the
    // total stays at 2.
    go.SetActive(true);
    EXPECT_FALSE(go.activeSelf());  // closed twice: hides itself at once
    EXPECT_EQ(box.timesClosed(), 2);
}

TEST(CopyTextTest, LabelModeMirrorsTextAndFace) {
    test::TestWorld world;
    auto& source = world.Create("Source").AddComponent<host::Text>();
    source.SetText("SCORE");
    source.Bold = false;
    host::GameObject& go = world.scene.CreateDormant("Copy");
    auto& own = go.AddComponent<host::Text>();
    auto& copy = go.AddComponent<game::CopyText>();
    // Set while the object is dormant, so the copy finds its source on awakening. Source and own
    // label are both Text here, which gives label mode.
    copy.textToCopy = &source;
    world.scene.Awaken(go);
    EXPECT_FALSE(copy.meshMode());
    EXPECT_EQ(own.text(), "SCORE");  // on showing
    EXPECT_FALSE(own.Bold);
    source.SetText("PUNTOS");
    world.Step(3);  // fixed steps pass
    EXPECT_EQ(own.text(), "PUNTOS");
}

TEST(CopyTextTest, MeshModeAlsoCopiesSize) {
    test::TestWorld world;
    auto& source = world.Create("Source").AddComponent<host::TextMesh>();
    source.text = "99";
    source.font = "Mono";
    source.fontSize = 30;
    host::GameObject& go = world.scene.CreateDormant("Copy");
    auto& own = go.AddComponent<host::TextMesh>();
    auto& copy = go.AddComponent<game::CopyText>();
    // Two TextMesh components give mesh mode, where the font size is copied along with text and
    // font.
    copy.textMeshToCopy = &source;
    world.scene.Awaken(go);
    EXPECT_TRUE(copy.meshMode());
    EXPECT_EQ(own.text, "99");
    EXPECT_EQ(own.font, "Mono");
    EXPECT_EQ(own.fontSize, 30);
    // The size alone changing is not looked at: the copy follows text and font.
    source.fontSize = 10;
    world.Step(3);
    EXPECT_EQ(own.fontSize, 30);
    // The changed text triggers a full copy, so the size of 10 set earlier comes across with it.
    source.text = "100";
    world.Step(3);
    EXPECT_EQ(own.text, "100");
    EXPECT_EQ(own.fontSize, 10);
}

TEST(HelpScreenTest, OpensTheAppLinkOnlyWhenTheAppExists) {
    test::TestWorld world;
    host::ScriptedAppServices& app = InstallApp(world.engine);
    auto& help = world.Create("Help").AddComponent<game::HelpScreen>();
    help.FacebookAppUrl = "https://fb.example/page/1";
    help.FacebookWebUrl = "https://www.fb.example/maker";
    help.TwitterAppUrl = "https://tw.example/app/maker";
    help.TwitterWebUrl = "https://tw.example/maker";
    help.SoundCloudUrl = "https://music.example/maker/soundtrack";
    // Only the Facebook app is marked as present. Twitter's flag keeps its default and so its web
    // address is used, while SoundCloud has a single address and no choice to make.
    help.fbExists = true;
    help.Facebook();
    help.Twitter();
    help.SoundCloud();
    // The addresses are compared in the order of the calls, which also shows that each call opens
    // exactly one.
    EXPECT_EQ(app.openedAddresses, (std::vector<std::string>{"https://fb.example/page/1", "https://tw.example/maker",
                                                             "https://music.example/maker/soundtrack"}));
    EXPECT_TRUE(world.engine.log().Contains("HelpScreen :: Facebook opens in the app"));
    EXPECT_TRUE(world.engine.log().Contains("HelpScreen :: Twitter opens in the browser"));
}

}  // namespace
