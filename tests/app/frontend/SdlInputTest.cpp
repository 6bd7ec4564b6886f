/*
 * Feeds SDL events to the input mapper and checks both the calls it makes on its target and the
 * signals it returns. Recorder turns each call into a line of text, so order, ids and values are
 * compared as one list. Some tests build the events by hand; the gamepad test plugs a virtual
 * device into SDL and lets Pump pass on what SDL queues. Each of these tests keeps one mapper
 * throughout, because the mapper remembers which pointers are held and whether it has already
 * asked for a pause.
 */
#include "app/frontend/SdlInput.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Recorder : public app::InputTarget {
public:
    std::vector<std::string> seen;
    void Pointer(int id, app::PointerAction action, glm::vec2 p) override {
        const char* name = action == app::PointerAction::Down ? "down" : action == app::PointerAction::Move ? "move" : "up";
        seen.push_back(std::string(name) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + " " +
                       std::to_string(int(p.y)));
    }
    void Key(std::string_view name, bool down) override {
        seen.push_back("key " + std::string(name) + (down ? " down" : " up"));
    }
    void Axis(std::string_view name, float value) override {
        // std::to_string prints six decimals, hence "-1.000000" in the expected lists.
        seen.push_back("axis " + std::string(name) + " " + std::to_string(value));
    }
    void GamepadRemoved() override { seen.push_back("gamepad removed"); }
};

// SDL gives finger positions as fractions of the window from its top left. On kScreen, (0.25,
// 0.25) becomes x = 270 and y = 1920 - 480 = 1440, counted from the bottom.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Motion and button events use different members of the SDL_Event union, so the type decides which
// one is filled. Passing SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made from a
// touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A 540x960 window on a screen with two drawable pixels per point.
const app::SdlInput::Screen kScreen{1080, 1920, 2, 2};

TEST(SdlInputTest, FingersAndTheMouseBecomePointersInBottomLeftPixels) {
    app::SdlInput mapper;
    Recorder r;
    for (const SDL_Event& e : {
             Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f),   // first finger: pointer 0
             Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),  // the same touch as a mouse: ignored
             Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f),     // second finger: pointer 1
             Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f),
             Mouse(SDL_MOUSEMOTION, 10, 10),             // a finger holds pointer 0: ignored
             Finger(SDL_FINGERUP, 77, 0.5f, 0.75f),
             Finger(SDL_FINGERDOWN, 79, 0, 0),           // pointer 0 is free again
             Finger(SDL_FINGERUP, 78, 0.5f, 0.5f),
             Finger(SDL_FINGERUP, 79, 0, 0),
             Mouse(SDL_MOUSEBUTTONDOWN, 270, 480),       // window points, doubled into pixels
             Mouse(SDL_MOUSEMOTION, 300, 0),
             Finger(SDL_FINGERDOWN, 80, 1, 1),           // the mouse holds pointer 0
             Mouse(SDL_MOUSEBUTTONUP, 300, 0),
         })
        EXPECT_EQ(mapper.Handle(e, kScreen, r), app::SdlInput::Signal::None);
    // Thirteen events give eleven lines, as the two marked ignored leave none. The mouse at (270,
    // 480) in window points is (540, 960) in pixels from the top, and 1920 - 960 = 960 from the
    // bottom.
    std::vector<std::string> expected = {
        "down 0 270 1440", "down 1 540 960", "move 0 540 480", "up 0 540 480", "down 0 0 1920",
        "up 1 540 960",    "up 0 0 1920",    "down 0 540 960", "move 0 600 1920", "down 1 1080 0",
        "up 0 600 1920",
    };
    EXPECT_EQ(r.seen, expected);
}

TEST(SdlInputTest, BackKeysAndWindowSignals) {
    app::SdlInput mapper;
    Recorder r;
    using S = app::SdlInput::Signal;
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE), kScreen, r), S::None);
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE, true), kScreen, r), S::None);  // repeats: nothing
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYUP, SDLK_ESCAPE), kScreen, r), S::None);
    // Backspace and the Android back key share the name Back. Neither is released here, so two
    // downs in a row are expected.
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE), kScreen, r), S::None);
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK), kScreen, r), S::None);
    EXPECT_EQ(mapper.Handle(Key(SDL_KEYDOWN, SDLK_F12), kScreen, r), S::Screenshot);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"key Escape down", "key Escape up", "key Back down",
                                                "key Back down", "key F12 down"}));

    // Losing focus and minimising pause once; coming back resumes once.
    EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), kScreen, r), S::Pause);
    EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), kScreen, r), S::None);
    EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_RESTORED), kScreen, r), S::Resume);
    EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), kScreen, r), S::None);
    EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_CLOSE), kScreen, r), S::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.Handle(quit, kScreen, r), S::Quit);
}

}  // namespace

namespace {

// A virtual gamepad plugged into SDL's game controller interface: the front end's own code
// opens it, reads its buttons and stick, and hears it go away.
class VirtualGamepad : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops events that were queued during start-up, such as those for real controllers, so
        // that the recorder hears only the virtual one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS); }

    // Hands every waiting SDL event to the mapper.
    void Pump() {
        // Makes SDL read the devices now, so that buttons and axes set just before are queued as
        // events for the loop below.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) mapper.Handle(e, kScreen, r);
    }

    app::SdlInput mapper;
    Recorder r;
};

TEST_F(VirtualGamepad, ButtonsAndTheStickArriveByNameAndUnpluggingItIsHeard) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump();  // the device arrives and is opened
    // SDL finds a joystick by its instance id only while it is open, so the Pump above, in which
    // the mapper opens the device, has to come first.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    Pump();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    // The negative end of SDL's axis range is one step longer than the positive one. Both -32768
    // and -32767 must arrive as exactly full deflection, and Y changes sign because SDL counts up
    // as negative.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    Pump();
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Pump();

    // SDL reads a device's axes before its buttons, and lets everything go before it is gone.
    std::vector<std::string> expected = {"key Pad A down", "key Pad Start down", "axis Pad LeftX -1.000000",
                                         "axis Pad LeftY 1.000000", "key Pad A up", "axis Pad LeftX 0.000000",
                                         "axis Pad LeftY 0.000000", "key Pad Start up", "gamepad removed"};
    EXPECT_EQ(r.seen, expected);
}

TEST(SdlInputNames, SettingsNamesAreCheckedAndSpelledTheGamesWay) {
    struct Case {
        const char* given;
        bool known;
        const char* spelled;
    };
    // Letter case does not matter, but an axis needs its direction: "pad leftx-" is known and "Pad
    // LeftX" is not. A button takes no direction, so "Pad Start+" is refused, as is the empty
    // name.
    const Case cases[] = {
        {"Left", true, "Left"},          {"a", true, "A"},           {"escape", true, "Escape"},
        {"backspace", true, "Back"},     {"back", true, "Back"},     {"Keypad Enter", true, "Keypad Enter"},
        {"pad a", true, "Pad A"},        {"Pad Start", true, "Pad Start"}, {"pad leftx-", true, "Pad LeftX-"},
        {"Pad RT+", true, "Pad RT+"},    {"Pad Z", false, "Pad Z"},   {"Pad LeftX", false, "Pad LeftX"},
        {"Pad Start+", false, "Pad Start+"}, {"Lefty", false, "Lefty"}, {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string name = c.given;
        EXPECT_EQ(app::SdlInput::CanonicalControl(name), c.known) << c.given;
        if (c.known) EXPECT_EQ(name, c.spelled) << c.given;
    }
}

}  // namespace
