#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Ref.hpp"

namespace game {

// Makes its object chase the plane in a straight line, at most ObjectSpeed² units a second.
// Stands still while the run is paused or time is frozen.
class FollowPlayer : public host::Behaviour {
public:
    float ObjectSpeed = 1;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    host::Transform* target() const { return target_.get(); }

private:
    host::Ref<host::Transform> target_;
};

}  // namespace game
