/*
 * Keeps the enabled cameras in the order they were added and answers which is the main one and in
 * what order they draw. It holds plain pointers and does not own the cameras, so each must be
 * removed before it is destroyed.
 */
#include "host/render/CameraRegistry.hpp"

#include "host/core/GameObject.hpp"
#include "host/render/Camera.hpp"

#include <algorithm>

namespace host {

void CameraRegistry::Add(Camera& camera) {
    // A second Add of the same camera changes nothing, so it keeps its place in the order.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

Camera* CameraRegistry::main() const {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

// Sorts afresh on each call because a camera's depth can change at any time; cameras_ itself keeps
// the enabling order.
const std::vector<Camera*>& CameraRegistry::SortedByDepth() {
    // Insertion sort: stable, allocation-free once the list has grown, and the list is short.
    sorted_.assign(cameras_.begin(), cameras_.end());
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        Camera* c = sorted_[i];
        std::size_t j = i;
        // The strict comparison leaves equal depths in their order. Depths 2, 0, 1 become 0, 2, 1
        // and then 0, 1, 2.
        for (; j > 0 && sorted_[j - 1]->depth > c->depth; --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = c;
    }
    return sorted_;
}

}  // namespace host
