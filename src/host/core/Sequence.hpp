#pragma once
// Timed sequences: C++20 coroutines that read as the steps they perform.
//
//   host::Sequence Door::Open() {
//       for (float t = 0; t < 1; t += time().deltaTime()) co_await host::NextFrame{};
//       ...
//   }
//   StartSequence(Open());
//
// The first step runs inside StartSequence; each later step runs once per frame, after the
// frame updates, in start order. Awaiting another Sequence runs it nested (its first step at
// once); the caller continues when it ends. Keep coroutine use behind this header.
#include "host/core/Time.hpp"

#include "host/core/Coroutine.hpp"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace host {

class Behaviour;

struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
        promise_type* root = this;             // the top-level sequence of the chain
        std::coroutine_handle<> leaf;          // on the root: the step to resume next frame

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { std::terminate(); }

        // Coroutine frames come from a recycling pool, so steady-state frames do not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : h_(other.h_) { other.h_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence runs it nested.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

// co_await host::NextFrame{}: continue next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// The waits sequences share. Await them nested: `co_await host::WaitSeconds(time(), 0.3f);`.
// Every wait reads the frame time each frame and finishes in the step of the frame in which
// its time is used up, so the awaiting sequence continues in that same step.

// Waits `seconds` of scaled frame time.
inline Sequence WaitSeconds(const Time& time, float seconds) {
    for (float t = 0; t < seconds; t += time.deltaTime()) co_await NextFrame{};
}

// Waits `seconds` of unscaled frame time (runs on while the time scale is 0).
inline Sequence WaitUnscaledSeconds(const Time& time, float seconds) {
    for (float t = 0; t < seconds; t += time.unscaledDeltaTime()) co_await NextFrame{};
}

// Waits while `holds()` is true; returns at once when it is false already.
template <class Condition>
Sequence WaitWhile(Condition holds) {
    while (holds()) co_await NextFrame{};
}

// Waits `seconds` of scaled frame time, counting only the frames in which `counts()` is true
// (for example "the run is not paused").
template <class Condition>
Sequence WaitSecondsWhile(const Time& time, float seconds, Condition counts) {
    for (float t = 0; t < seconds;) {
        co_await NextFrame{};
        if (counts()) t += time.deltaTime();
    }
}

// Waits `seconds` of scaled frame time, or less: it ends in the first later frame in which
// `done()` is true (for example "the player touches the screen").
template <class Condition>
Sequence WaitSecondsOrUntil(const Time& time, float seconds, Condition done) {
    for (float t = 0; t < seconds; t += time.deltaTime()) {
        co_await NextFrame{};
        if (done()) break;
    }
}

// Owns every running sequence of an engine and resumes them once per frame.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;

    SequenceHandle Start(Sequence sequence, Behaviour* owner);
    void Stop(SequenceHandle handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(SequenceHandle handle) const;
    // One step of every sequence, in start order; those started during this frame wait
    // for the next one.
    void ResumeAll();
    void BeginFrame(std::int64_t frame) { frame_ = frame; }
    std::size_t count() const;

private:
    struct Entry {
        Sequence::Handle handle;
        Behaviour* owner = nullptr;
        std::uint64_t id = 0;
        std::int64_t startFrame = 0;
        bool running = false;    // its step is on the stack right now
        bool cancelled = false;
    };
    // A sequence never advances while its owner's object is hidden.
    static bool OwnerHidden(const Behaviour* owner);
    void Resume(std::size_t index, bool first);
    void Finish(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::int64_t frame_ = 0;
    bool needsCompact_ = false;
    int resumeDepth_ = 0;
};

}  // namespace host
