/*
 * Keeps callbacks in the order they were added, under rising ids, and notifies them from a
 * snapshot of those ids.
 */
#include "host/platform/ListenerList.hpp"

#include <algorithm>

namespace host {

int ListenerList::Add(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void ListenerList::Remove(int id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void ListenerList::Notify() {
    // Ids still work after an erase, where iterators would not: if 1 removes 2, the loop skips 2
    // and goes on to 3.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& l : listeners_) ids.push_back(l.first);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
        if (it == listeners_.end()) continue;  // removed by an earlier listener
        Listener call = it->second;            // a copy: the listener may remove itself
        call();
    }
}

}  // namespace host
