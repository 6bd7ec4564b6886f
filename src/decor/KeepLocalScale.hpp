#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

// Keeps its size while its parent is scaled: after every frame's updates (unless the run is
// paused) its local scale becomes its scale at start divided, per axis, by the parent's.
class KeepLocalScale : public host::Behaviour {
public:
    glm::vec3 scale{1};

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
