/*
 * Answers from the owning object through the back pointer, and has the engine re-evaluate the
 * component when its enabled flag really changes.
 */
#include "host/core/Component.hpp"

#include "host/core/Engine.hpp"

namespace host {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) engine().RefreshComponent(*this);
}

}  // namespace host
