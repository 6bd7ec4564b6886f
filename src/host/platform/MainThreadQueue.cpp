/*
 * Hands tasks from posting threads to the main thread by swapping two vectors under a mutex.
 */
#include "host/platform/MainThreadQueue.hpp"

namespace host {

void MainThreadQueue::Post(Task task) {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(task));
}

void MainThreadQueue::RunPending() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (posted_.empty()) return;
        running_.swap(posted_);
    }
    // Run without the lock, so a task can call Post without a deadlock.
    for (Task& task : running_) task();
    running_.clear();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_.size();
}

}  // namespace host
