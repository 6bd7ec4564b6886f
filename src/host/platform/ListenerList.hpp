#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace host {

// Callbacks to tell about a change. A callback may add or remove callbacks (itself too)
// while the list is being notified; those added then are first called next time.
class ListenerList {
public:
    using Listener = std::function<void()>;

    int Add(Listener listener);  // an id for Remove
    void Remove(int id);
    void Notify();
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace host
