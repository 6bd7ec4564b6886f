#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace host {

// Results of platform work done elsewhere (a worker thread, a child process) wait here until
// the frame delivers them on the main thread. Post may be called from any thread.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    void Post(Task task);
    // Runs what was posted before this call, in posting order; tasks posted meanwhile wait
    // for the next frame. Main thread only.
    void RunPending();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> posted_;
    std::vector<Task> running_;  // reused each frame
};

}  // namespace host
