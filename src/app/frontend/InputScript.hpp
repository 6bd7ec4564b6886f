#pragma once
#include "app/frontend/InputTarget.hpp"
#include "host/input/Input.hpp"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The words of a line of a text format, split at spaces, tabs and carriage returns.
std::vector<std::string_view> SplitWords(std::string_view line);

// Scripted pointer and key events by frame, read from a small text format (one event a
// line, see docs/input-format.md):
//   12 down 0 270 480      pointer 0 goes down at (270, 480) before frame 12
//   15 move 0 300 480
//   20 up 0 300 480
//   30 key Escape          a press at frame 30 and the release at frame 31
//   40 keydown Space / 41 keyup Space
//   50 hold Right 30       Right held from frame 50 to frame 80
//   60 pad A               a gamepad's A pressed at frame 60, released at 61 (paddown, padup)
//   70 axis LeftX -1       the left stick pushed fully left
//   90 padremove           the gamepad unplugged
// Positions are screen pixels with the origin at the top left, as a person sees the screen.
class InputScript {
public:
    // Bounds of what a script may say: frames up to about two days at 60 frames a second,
    // pointer ids 0 to 9 (ten fingers), key names as short as the engine keeps them.
    static constexpr int kMaxFrame = 10'000'000;
    static constexpr int kMaxPointers = host::Input::kMaxPointers;
    static constexpr std::size_t kMaxKeyName = host::Input::kKeyNameCapacity;
    static constexpr std::size_t kSizeLimit = 16u << 20;

    enum class Kind { Pointer, Key, Axis, GamepadRemoved };
    struct Event {
        int frame = 0;
        Kind kind = Kind::Pointer;
        PointerAction action = PointerAction::Move;  // pointer events
        int pointer = 0;
        glm::vec2 position{0};  // top-left origin
        std::string key;        // key and axis events: the name as the engine knows it
        bool down = false;      // key events
        float value = 0;        // axis events
        int line = 0;           // where the event was written
    };

    // Parses text; on a bad line returns false and sets error to "name:line: what is wrong".
    static bool Parse(std::string_view text, std::string_view name, InputScript& out, std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);

    // In frame order (events of one frame in the order written).
    const std::vector<Event>& events() const { return events_; }
    int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

    // Sends the events of one frame, turning top-left positions into the engine's
    // bottom-left ones for a screen of the given height. Frames must be asked in order.
    void Play(int frame, float screenHeight, InputTarget& target);

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace app
