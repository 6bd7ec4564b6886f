/*
 * Shows dialogs with two or three buttons and checks their captions, which action an answer runs,
 * which dialog counts as open and what is refused. The fixture registers a canvas and template as
 * the dialog host, and Offer builds content whose actions record their index in pressed. An
 * answered dialog stops being open at once but stays on screen until it has shrunk away, so tests
 * step the world between the two.
 */
#include "host/ui/Button.hpp"
#include "host/ui/Dialog.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Dialogs from the game's dialog template, under a canvas built here.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        host::Canvas& canvas = world.MakeCanvas();
        host::DialogHost& host = canvas.gameObject().AddComponent<host::DialogHost>();
        host.Template.name = "NativeDialog";
        world.engine.Get<host::Dialogs>().SetHost(&canvas.transform(), host.Template);
        world.Step();
    }
    host::Dialogs& dialogs() { return world.engine.Get<host::Dialogs>(); }
    // Takes at most 4, the number of captions below. The counts 0, 1 and 4 serve to build content
    // that Show must refuse.
    host::DialogContent Offer(int buttons) {
        host::DialogContent content{"TITLE", "A question?", {}};
        const char* names[] = {"first", "second", "third", "fourth"};
        for (int i = 0; i < buttons; ++i) content.buttons.push_back({names[i], [this, i] { pressed.push_back(i); }});
        return content;
    }
    // Waits for the opening animation so that the corners are at their final place. Corners 0 and
    // 2 lie diagonally opposite, so their average is the button's centre.
    void TapButton(host::Button& b) {
        world.Step(30);  // grown in
        auto corners = b.GetComponent<host::RectTransform>()->GetWorldCorners();
        world.Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    }

    test::UiWorld world;
    std::vector<int> pressed;
};

TEST_F(DialogTest, TwoAndThreeButtonsShowTheirCaptionsAndRunTheirActionOnce) {
    struct Case {
        int buttons;
        int tapped;  // 0 positive, 1 neutral, 2 negative
        int action;  // the content's button that runs
    };
    // With two buttons the content's second one goes to the negative slot and the neutral slot is
    // hidden; with three it takes the neutral slot and the third becomes negative. Tapping slot 2
    // therefore runs action 1 or action 2.
    for (const Case& c : {Case{2, 0, 0}, Case{2, 2, 1}, Case{3, 1, 1}, Case{3, 2, 2}}) {
        pressed.clear();
        host::Dialog* d = dialogs().Show(Offer(c.buttons));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Title->text(), "TITLE");
        EXPECT_EQ(d->Message->text(), "A question?");
        EXPECT_EQ(d->PositiveText->text(), "first");
        EXPECT_EQ(d->NegativeText->text(), c.buttons == 3 ? "third" : "second");
        EXPECT_EQ(d->Neutral->gameObject().activeSelf(), c.buttons == 3);
        host::Button* target = c.tapped == 0 ? d->Positive : c.tapped == 1 ? d->Neutral : d->Negative;
        TapButton(*target);
        EXPECT_EQ(pressed, std::vector<int>{c.action}) << c.buttons << " buttons, tap " << c.tapped;
        EXPECT_EQ(dialogs().open(), nullptr);
        EXPECT_TRUE(dialogs().showing()) << "still shrinking away";
        // The dialog object still exists because it is shrinking, so this press does reach it and
        // has to be ignored.
        d->Press(0);  // a second press of an answered dialog
        EXPECT_EQ(pressed.size(), 1u);
        world.Step(30);
        EXPECT_FALSE(dialogs().showing());
    }
}

TEST_F(DialogTest, TheNewestUnansweredDialogIsTheOpenOne) {
    host::Dialog* first = dialogs().Show(Offer(2));
    host::Dialog* second = dialogs().Show(Offer(3));
    EXPECT_EQ(dialogs().open(), second);
    // Answering the newer dialog makes the older one open again, since it is still waiting for its
    // answer.
    second->Press(1);
    EXPECT_EQ(dialogs().open(), first);
}

TEST_F(DialogTest, ABadSpecOrNoHostShowsNothingAndRunsNothing) {
    for (int buttons : {0, 1, 4}) {
        EXPECT_EQ(dialogs().Show(Offer(buttons)), nullptr) << buttons;
        EXPECT_TRUE(world.engine.log().Contains("buttons; a dialog has 2 or 3"));
    }
    world.Step();
    EXPECT_FALSE(dialogs().showing());

    // A second world in which SetHost is never called, so valid content is refused as well.
    test::UiWorld bare;
    EXPECT_EQ(bare.engine.Get<host::Dialogs>().Show(Offer(2)), nullptr);
    EXPECT_TRUE(bare.engine.log().Contains("Dialogs: no dialog host"));
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
