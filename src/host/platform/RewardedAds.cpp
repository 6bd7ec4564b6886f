#include "host/platform/RewardedAds.hpp"

#include <algorithm>

namespace host {

int RewardedAds::AddRewardedListener(RewardedListener listener) {
    rewarded_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

int RewardedAds::AddClosedListener(ClosedListener listener) {
    closed_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void RewardedAds::RemoveListener(int id) {
    std::erase_if(rewarded_, [id](const auto& entry) { return entry.first == id; });
    std::erase_if(closed_, [id](const auto& entry) { return entry.first == id; });
}

void RewardedAds::DeliverPending() {
    if (pending_.empty()) return;
    // A listener may show the next video, which queues again: that waits for the next frame.
    // Listeners are copied so one may remove itself while it is told.
    delivering_.swap(pending_);
    for (const Event& event : delivering_) {
        if (event.rewarded) {
            const auto listeners = rewarded_;
            for (const auto& [id, listener] : listeners) listener(event.placement);
        } else {
            const auto listeners = closed_;
            for (const auto& [id, listener] : listeners) listener();
        }
    }
    delivering_.clear();
}

}  // namespace host
