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

    // Pointers known so far (held, just released, or hovering like a mouse).
    const std::vector<PointerState>& pointers() const { return pointers_; }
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
    // The back key: Escape on a keyboard, Back on a phone.
    bool GetBackKeyDown() const { return GetKeyDown("Escape") || GetKeyDown("Back"); }
    bool GetBackKey() const { return GetKey("Escape") || GetKey("Back"); }
    bool GetBackKeyUp() const { return GetKeyUp("Escape") || GetKeyUp("Back"); }

private:
    struct RawEvent {
        bool isKey = false;
        int id = 0;
        PointerPhase phase = PointerPhase::Move;
        glm::vec2 position{0};
        bool down = false;
        std::array<char, kKeyNameCapacity + 1> key{};
    };
    struct KeyState {
        std::string name;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    // The slot of a pointer, taking a free one for a new pointer; kNoSlot when all are taken.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t PointerSlot(int id, glm::vec2 position);
    void ApplyPointer(const RawEvent& e);
    void ApplyKey(const RawEvent& e);
    const KeyState* FindKey(std::string_view name) const;

    Engine& engine_;
    std::vector<RawEvent> queue_;
    std::vector<RawEvent> applying_;
    std::vector<PointerState> pointers_;
    std::vector<glm::vec2> frameStart_;  // per pointer slot: where this frame's delta counts from
    std::vector<Touch> touches_;
    std::vector<KeyState> keys_;
    bool tooManyPointersLogged_ = false;
};

}  // namespace host
