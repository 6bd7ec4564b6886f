#pragma once
#include "host/input/Input.hpp"
#include "host/platform/Clock.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Time;
}

namespace app {

// Everything a run needs to be played again exactly: the seed, the screen, the wall clock at
// its start, the frame time of every frame and every raw input event in the order the input
// module applied it, with what the run was made from (the build and a hash of each content
// file). Written by --record, read by --replay. The file is small text:
//   skyrush replay 1
//   build 3f2a9c0d11e4b7a8
//   seed 7
//   size 540 960
//   clock 638712345600000000 0
//   data fresh
//   file levels/level-01.json 0c1d2e3f4a5b6c7d
//   dt 0 0x1.111112p-6          frame time from frame 0 on (exact, as a hex float)
//   12 down 0 0x1.0ep+8 0x1.ep+8  pointer 0 down at (x, y), engine pixels from the bottom left
//   30 key Escape 1             key down (0: up); a name's spaces are written %20 ("Pad%20A")
//   31 axis Pad%20LeftX -0x1p-1 an axis's new value, from -1 to 1
//   35 padremove                the gamepad went away
//   40 pause 1                  the application paused (0: resumed)
//   frames 600
class Replay {
public:
    static constexpr int kVersion = 1;
    static constexpr std::size_t kSizeLimit = 64u << 20;

    enum class Kind { Pointer, Key, Axis, GamepadRemoved, Pause };
    struct Event {
        int frame = 0;
        Kind kind = Kind::Pointer;
        int pointer = 0;
        host::PointerPhase phase = host::PointerPhase::Move;
        glm::vec2 position{0};
        std::string key;    // key or axis name
        bool down = false;  // key down, or paused
        float value = 0;    // an axis's value
    };
    struct FrameTime {
        int frame = 0;  // from this frame on
        float seconds = 0;
    };

    std::string build;
    unsigned seed = 1;
    int width = 540, height = 960;
    std::int64_t clockTicks = 0;   // the wall clock at the first frame
    std::int64_t clockOffset = 0;  // local time minus UTC
    std::string data = "fresh";    // the data folder at the start: "fresh" or a hash of its files
    std::map<std::string, std::string> files;  // content file (relative, '/') -> hash
    std::vector<FrameTime> frameTimes;
    std::vector<Event> events;  // in frame order, each frame's in the order applied
    int frames = 0;

    std::string Write() const;
    // On a bad line returns false and sets error to "name:line: what is wrong".
    static bool Parse(std::string_view text, std::string_view name, Replay& out, std::string& error);
    static bool Load(const std::string& path, Replay& out, std::string& error);
    bool Save(const std::string& path, std::string& error) const;

    // The frame time of a frame (the last one given before it).
    float FrameTimeAt(int frame) const;
    // Why this replay cannot be played on the given build and content (empty when it can):
    // names the files that differ, are missing or are new.
    std::string Mismatch(const std::string& currentBuild, const std::map<std::string, std::string>& currentFiles) const;

    // A hash of each file below a content folder, by its relative name with '/' separators.
    static std::map<std::string, std::string> HashFiles(const std::filesystem::path& folder);
    // A hash of what a run starts from in a data folder (the saves), or "fresh" when there
    // is none.
    static std::string HashDataFolder(const std::filesystem::path& folder);
    // A hash of the running program's file: another build gives another hash.
    static std::string BuildHash();
};

// Takes down a run as it happens: the front end tells it each frame's time, the input module
// each applied event.
class ReplayRecorder : public host::Input::Observer {
public:
    explicit ReplayRecorder(Replay& replay) : replay_(replay) {}
    void BeginFrame(int frame, float seconds);
    void Pause(int frame, bool paused);  // heard before that frame's step
    void EndRun(int framesRun) { replay_.frames = framesRun; }
    void Pointer(int id, host::PointerPhase phase, glm::vec2 position) override;
    void Key(std::string_view name, bool down) override;
    void Axis(std::string_view name, float value) override;
    void GamepadRemoved() override;

private:
    Replay& replay_;
    int frame_ = 0;
};

// The wall clock of a recorded or replayed run: the recorded start plus the run's unscaled
// time, so dates written into the saves come out the same every time.
class ReplayClock : public host::Clock {
public:
    ReplayClock(std::int64_t startTicks, std::int64_t offsetTicks, const host::Time& time)
        : start_(startTicks), offset_(offsetTicks), time_(time) {}
    std::int64_t UtcNowTicks() const override;
    std::int64_t UtcOffsetTicks(std::int64_t) const override { return offset_; }

private:
    std::int64_t start_;
    std::int64_t offset_;
    const host::Time& time_;
};

}  // namespace app
