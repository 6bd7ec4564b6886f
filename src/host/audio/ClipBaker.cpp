#include "host/audio/ClipBaker.hpp"

#include <algorithm>
#include <utility>

namespace host {

ClipBaker::ClipBaker(Mode mode) : mode_(mode) {}

ClipBaker::~ClipBaker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void ClipBaker::Queue(LayeredClip clip) {
    ++queued_;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{std::make_unique<LayeredClip>(std::move(clip)), false});
    }
    if (mode_ != Mode::Worker) return;
    if (!worker_.joinable())
        worker_ = std::thread([this] { Work(); });
    else
        changed_.notify_all();
}

bool ClipBaker::AllDone() const {
    return std::all_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.finished; });
}

// The worker takes the first unfinished clip and renders it in slices, checking between
// slices whether the baker is closing. While a clip is unfinished only the worker touches
// it; the main thread reads it once its job is marked finished under the lock.
void ClipBaker::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !AllDone(); });
        if (stop_) return;
        auto next = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.finished; });
        const std::size_t index = static_cast<std::size_t>(next - jobs_.begin());
        LayeredClip* clip = next->clip.get();
        lock.unlock();
        bool finished = false;
        while (!finished && !stop_) finished = clip->Step(kSliceSamples);
        lock.lock();
        if (!finished) return;  // closing
        jobs_[index].finished = true;  // jobs_ only grows while a job is unfinished
        changed_.notify_all();         // Finish may be waiting
    }
}

bool ClipBaker::Collect(std::vector<LayeredClip>& done) {
    if (queued_ == 0) return true;
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::InFrames) {
        auto next = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.finished; });
        if (next != jobs_.end()) next->finished = next->clip->Step(kSliceSamples);
    }
    if (!AllDone()) return false;
    for (Job& j : jobs_) done.push_back(std::move(*j.clip));
    jobs_.clear();
    queued_ = 0;
    return true;
}

void ClipBaker::Finish(std::vector<LayeredClip>& done) {
    if (queued_ == 0) return;
    std::unique_lock lock(mutex_);
    if (mode_ == Mode::Worker)
        changed_.wait(lock, [this] { return AllDone(); });
    else
        for (Job& j : jobs_) {
            j.clip->RenderAll();
            j.finished = true;
        }
    for (Job& j : jobs_) done.push_back(std::move(*j.clip));
    jobs_.clear();
    queued_ = 0;
}

}  // namespace host
