#pragma once
#include "host/audio/LayeredClip.hpp"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

// Renders long clips ahead of their use, away from the frame: on one worker thread, or, where
// there are no threads (a web build), a small slice at the start of each frame on the main
// thread. Finished clips are handed over on the main thread, and only once everything queued
// so far is done, so that tunes meant to play in step start in the same frame.
class ClipBaker {
public:
    enum class Mode { Worker, InFrames };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr Mode kDefaultMode = Mode::InFrames;
#else
    static constexpr Mode kDefaultMode = Mode::Worker;
#endif
    // Samples of layer work per slice (in frames mode, per frame): about 1 ms here.
    static constexpr std::size_t kSliceSamples = 88200;

    explicit ClipBaker(Mode mode = kDefaultMode);
    ~ClipBaker();  // unfinished work is dropped
    ClipBaker(const ClipBaker&) = delete;
    ClipBaker& operator=(const ClipBaker&) = delete;

    Mode mode() const { return mode_; }
    // Main thread only, like everything below.
    void Queue(LayeredClip clip);
    // Once a frame: in frames mode renders a slice; moves the finished clips into `done`
    // once every queued clip is finished. False while work is left.
    bool Collect(std::vector<LayeredClip>& done);
    // Completes every queued clip now (waiting for the worker) and moves them into `done`.
    void Finish(std::vector<LayeredClip>& done);
    bool busy() const { return queued_ > 0; }

private:
    void Work();
    bool AllDone() const;  // call with mutex_ held

    Mode mode_;
    std::size_t queued_ = 0;  // clips queued and not yet handed over
    struct Job {
        std::unique_ptr<LayeredClip> clip;  // written by whoever renders it, read once finished
        bool finished = false;              // guarded by mutex_
    };
    std::vector<Job> jobs_;  // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace host
