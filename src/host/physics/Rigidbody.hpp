#pragma once
#include "host/core/Component.hpp"

namespace host {

// Marks the owner of the colliders on its object and its descendants: it receives their
// contacts too, and they do not touch each other. Nothing is simulated: the game moves its
// bodies itself, so isKinematic is kept as data only.
class Rigidbody final : public Component {
public:
    bool isKinematic = false;

    void Bind(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace host
