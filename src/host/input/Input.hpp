#pragma once
#include "host/core/Engine.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class PointerPhase { Down, Move, Up };
enum class TouchPhase { Began, Moved, Stationary, Ended };

// One pointer (the mouse or a finger) as seen during the current frame.
struct PointerState {
    int id = -1;
    glm::vec2 position{0};       // screen pixels, origin bottom left
    glm::vec2 delta{0};          // movement during this frame
    glm::vec2 pressPosition{0};  // where it last went down
    bool held = false;           // down at the end of this frame's events
    bool pressed = false;        // went down this frame
    bool released = false;       // went up this frame
};

// A pointer that is down, or went up this frame, in the shape game code expects of a touch.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Stationary;
};

// Pointer, touch and key state for the frame. The front end (or a test) pushes raw events
// at any time; BeginFrame applies every event pushed since the last frame, in order. Runs
// first in BeginFrame so that interface events and behaviours see this frame's input.
// Pointer 0 is the primary pointer: the mouse, or the first finger.
class Input : public EngineModule {
public:
    // Hears every raw event as BeginFrame applies it, whoever pushed it (a window, a script,
    // a bot): a recording of a run is made from these.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void Pointer(int id, PointerPhase phase, glm::vec2 position) = 0;
        virtual void Key(std::string_view name, bool down) = 0;
        virtual void Axis(std::string_view name, float value) {}
        virtual void GamepadRemoved() {}
    };

    static constexpr int kOrder = -100;
    static constexpr std::size_t kKeyNameCapacity = 23;
    // Pointers followed at once (ten fingers); a new pointer beyond them is ignored until one
    // of them is gone.
    static constexpr int kMaxPointers = 10;

    explicit Input(Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;

    // Raw events. Positions are screen pixels with the origin at the bottom left; key names
    // are such as "Escape", "Back", "Space", "F12". A negative pointer id is ignored.
    void PushPointer(int id, PointerPhase phase, glm::vec2 position);
    void PushKey(std::string_view name, bool down);
    // A gamepad's buttons arrive as keys named with the "Pad " prefix ("Pad A", "Pad Start",
    // "Pad Up"); its sticks and triggers as axes from -1 to 1 ("Pad LeftX", right and up
    // positive). The gamepad going away releases every "Pad " key and zeroes every axis.
    void PushAxis(std::string_view name, float value);
    void PushGamepadRemoved();
    static constexpr std::string_view kGamepadPrefix = "Pad ";
    // At most one observer; nullptr removes it.
    void SetObserver(Observer* observer) { observer_ = observer; }

    // Pointers known so far (held, just released, or hovering like a mouse).
    const std::vector<PointerState>& pointers() const { return pointers_; }
    // Whether any pointer event (down, move or up) arrived for this frame.
    bool pointerEventsThisFrame() const { return pointerEvents_; }
    const PointerState* FindPointer(int id) const;
    bool GetPointerDown(int id) const;  // pressed this frame
    bool GetPointerHeld(int id) const;
    bool GetPointerUp(int id) const;    // released this frame

    // The primary pointer as a mouse: only button 0 exists.
    bool GetMouseButtonDown(int button) const { return button == 0 && GetPointerDown(0); }
    bool GetMouseButton(int button) const { return button == 0 && GetPointerHeld(0); }
    bool GetMouseButtonUp(int button) const { return button == 0 && GetPointerUp(0); }
    glm::vec2 mousePosition() const;

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    bool GetKeyDown(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    // An axis's value this frame; 0 for one never seen.
    float GetAxis(std::string_view name) const;

    // The back key: by default Escape on a keyboard and Back on a phone; the program may
    // bind others (a gamepad's B).
    void SetBackKeys(std::vector<std::string> names) { backKeys_ = std::move(names); }
    const std::vector<std::string>& backKeys() const { return backKeys_; }
    bool GetBackKeyDown() const;
    bool GetBackKey() const;
    bool GetBackKeyUp() const;
    // The back key's release of this frame has been acted on (a full-screen video took it):
    // every later reader this frame, of the back key or of those keys by name, sees no release.
    void TakeBackKeyUp();

private:
    enum class RawKind { Pointer, Key, Axis, GamepadRemoved };
    struct RawEvent {
        RawKind kind = RawKind::Pointer;
        int id = 0;
        PointerPhase phase = PointerPhase::Move;
        glm::vec2 position{0};
        bool down = false;
        float value = 0;  // axes
        std::array<char, kKeyNameCapacity + 1> key{};  // key or axis name
    };
    struct KeyState {
        std::string name;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisState {
        std::string name;
        float value = 0;
    };

    // The slot of a pointer, taking a free one for a new pointer; kNoSlot when all are taken.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t PointerSlot(int id, glm::vec2 position);
    void ApplyPointer(const RawEvent& e);
    void ApplyKey(const RawEvent& e);
    void ApplyAxis(const RawEvent& e);
    void ApplyGamepadRemoved();
    static bool NameFits(std::string_view name);
    const KeyState* FindKey(std::string_view name) const;

    Engine& engine_;
    std::vector<RawEvent> queue_;
    std::vector<RawEvent> applying_;
    std::vector<PointerState> pointers_;
    std::vector<glm::vec2> frameStart_;  // per pointer slot: where this frame's delta counts from
    std::vector<Touch> touches_;
    std::vector<KeyState> keys_;
    std::vector<AxisState> axes_;
    bool pointerEvents_ = false;
    std::vector<std::string> backKeys_{"Escape", "Back"};
    bool tooManyPointersLogged_ = false;
    Observer* observer_ = nullptr;
};

}  // namespace host
