/*
 * Presses buttons by pointer and by code, and checks which listeners run and how the animated and
 * tinted variants react. Counter's registered methods write to a log shared through the calls
 * pointer, so a test compares the log with the calls it expects. Listeners come in two kinds:
 * records in OnClick, which name a component and method and must be resolved before a press, and
 * functions added with AddListener.
 */
#include "host/ui/AnimatedButton.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/TintedButton.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counter is created by the engine and knows nothing of the fixture, so it reaches the log through
// this pointer. It is valid only while a ButtonTest exists.
std::vector<std::string>* calls = nullptr;

class Counter : public host::Behaviour {
public:
    void Bump() { calls->push_back("bump:" + gameObject().name()); }
    void Open(int level) { calls->push_back("open:" + std::to_string(level)); }
    void Answer(bool yes) { calls->push_back(yes ? "yes" : "no"); }
    void Say(const std::string& text) { calls->push_back("say:" + text); }
};
// Registration lets a record find the method from the texts "Counter" and "Bump"; a method left
// out could not be bound.
HOST_REGISTER_METHOD(Counter, Bump);
HOST_REGISTER_METHOD(Counter, Open);
HOST_REGISTER_METHOD(Counter, Answer);
HOST_REGISTER_METHOD(Counter, Say);

class ButtonTest : public ::testing::Test {
protected:
    // The canvas is made from the world, so world must stay declared before canvas in the class.
    ButtonTest() : world(540, 960), canvas(world.MakeCanvas()) {
        calls = &log;
        host::RectTransform& rt = world.MakeBox("Play", canvas, {0, 0}, {300, 150});
        button = &rt.gameObject().AddComponent<host::Button>();
        target = &world.Create("Target").AddComponent<Counter>();
    }
    ~ButtonTest() override { calls = nullptr; }

    // Adds one record and resolves the list again, because a new record cannot be called until its
    // names have been looked up.
    void Bind(std::string component, std::string method, host::GameObject* on, std::string argument = "") {
        button->OnClick.push_back(
            host::ButtonListener{on, std::move(component), std::move(method), std::move(argument)});
        button->ResolveListeners();
    }

    std::vector<std::string> log;
    test::UiWorld world;
    host::Canvas& canvas;
    host::Button* button = nullptr;
    Counter* target = nullptr;
    // The middle of the 540 x 960 screen, where the 300 x 150 button sits.
    const glm::vec2 centre{270, 480};
};

TEST_F(ButtonTest, ClickCallsBoundThenAddedListeners) {
    // Added before the record is bound, yet expected second in the log: bound records run first
    // whatever the order of setup.
    button->AddListener([this] { log.push_back("added"); });
    Bind("Counter", "Bump", &target->gameObject());
    world.Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"bump:Target", "added"}));

    log.clear();
    // The button reaches 150 to either side of its centre, so 200 lands outside it.
    world.Tap(centre + glm::vec2(200, 0));  // beside the button
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, ListenersPassTheirArgumentByTheMethodsParameterType) {
    Bind("Counter", "Open", &target->gameObject(), "3");
    Bind("Counter", "Answer", &target->gameObject(), "false");
    Bind("Counter", "Say", &target->gameObject(), "hi there");
    Bind("Counter", "Open", &target->gameObject(), "three");  // does not read as an int: skipped
    Bind("Counter", "Bump", &target->gameObject(), "1");      // takes nothing: skipped
    world.Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"open:3", "no", "say:hi there"}));
    // An argument that does not fit is logged and skips its own listener; the other three still
    // run.
    EXPECT_TRUE(world.engine.log().Contains("argument 'three' does not suit Counter.Open"));
    EXPECT_TRUE(world.engine.log().Contains("argument '1' does not suit Counter.Bump"));
}

TEST_F(ButtonTest, NothingHappensWhenNotInteractableOrHidden) {
    Bind("Counter", "Bump", &target->gameObject());
    button->Interactable = false;
    world.Tap(centre);
    button->Press();
    EXPECT_TRUE(log.empty());

    // Switched back on so that hiding is the one thing left that can stop the press.
    button->Interactable = true;
    button->gameObject().SetActive(false);
    button->Press();
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, BadRecordsAreLoggedAndSkipped) {
    button->OnClick = {
        {nullptr, "Counter", "Bump"},
        {&target->gameObject(), "Counter", "Explode"},
        {&button->gameObject(), "Counter", "Bump"},  // the button's object has no Counter
        {&target->gameObject(), "game::Counter", "Bump"},  // namespaces are ignored
    };
    // Assigning OnClick directly does not go through Bind, so the records have to be resolved
    // here.
    button->ResolveListeners();
    const host::Log& engineLog = world.engine.log();
    EXPECT_TRUE(engineLog.Contains("Button 'Canvas/Play': OnClick[0] has no Target"));
    EXPECT_TRUE(engineLog.Contains("OnClick[1] names Counter.Explode, which is not a registered method"));
    EXPECT_TRUE(engineLog.Contains("OnClick[2] target 'Canvas/Play' has no Counter component"));
    button->Press();
    // The three bad records do not stop the fourth, which runs although it comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"bump:Target"}));
}

TEST_F(ButtonTest, ListenersMayChangeTheListWhileRunning) {
    int first = 0;
    int later = 0;
    int id = 0;
    // The lambda captures id by reference because its value is known only once AddListener has
    // returned. A copy would still hold 0 and remove nothing useful.
    id = button->AddListener([&] {
        ++first;
        button->RemoveListener(id);
        button->AddListener([&] { ++later; });
    });
    button->Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 0);  // added during the click: from the next one on
    // By now the first listener has removed itself and the one it added takes its turn, so first
    // stays at 1 and later rises to 1.
    button->Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 1);
    button->RemoveAllListeners();
    button->Press();
    EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, AnimatedButtonShrinksWhileHeld) {
    auto& anim = button->gameObject().AddComponent<host::AnimatedButton>();
    world.Down(centre);
    world.Run(0.2f);
    // The button eases to nine tenths of its size, and 0.2 s is enough for it to arrive, both here
    // and on the way back.
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 0.9f);
    world.Up(centre);
    world.Run(0.2f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 1.0f);

    button->Interactable = false;
    world.Down(centre);
    world.Run(0.2f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 1.0f);
}

TEST_F(ButtonTest, TintedButtonFollowsTheState) {
    auto& tint = button->gameObject().AddComponent<host::TintedButton>();
    tint.PressedColor = host::Color(1, 0, 0);
    host::Graphic& graphic = *button->GetComponent<host::Graphic>();
    // The tint is applied as the world advances, so a step is needed after each change before the
    // colour is read.
    world.Step();
    EXPECT_EQ(graphic.color, tint.NormalColor);
    world.Down(centre);
    world.Step();
    EXPECT_EQ(graphic.color, host::Color(1, 0, 0));
    world.Up(centre);
    world.Step();
    EXPECT_EQ(graphic.color, tint.NormalColor);
    button->Interactable = false;
    world.Step();
    EXPECT_EQ(graphic.color, tint.DisabledColor);
}

}  // namespace
