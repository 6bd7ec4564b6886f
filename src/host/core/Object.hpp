#pragma once
#include <memory>

namespace host {

namespace detail {
// Shared between an object and every Ref to it; reads dead once the object is destroyed.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point to: game objects and their components.
class Object {
public:
    Object() : life_(std::make_shared<detail::Life>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object is destroyed (at the end of the frame for a deferred
    // destroy, at once for an immediate one).
    bool alive() const { return life_->alive; }
    const std::shared_ptr<detail::Life>& lifeToken() const { return life_; }

private:
    friend class Engine;
    void MarkDead() { life_->alive = false; }

    std::shared_ptr<detail::Life> life_;
};

}  // namespace host
