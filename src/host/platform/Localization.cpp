#include "host/platform/Localization.hpp"

#include <algorithm>

namespace host {

int Localization::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Localization::RemoveListener(int id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void Localization::NotifyListeners() {
    // Listeners may change the list: call those registered now that are still registered.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& l : listeners_) ids.push_back(l.first);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
        if (it == listeners_.end()) continue;
        Listener call = it->second;  // a copy: the listener may remove itself
        call();
    }
}

}  // namespace host
