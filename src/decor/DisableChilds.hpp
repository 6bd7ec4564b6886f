#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Hides every direct child of its object when it starts.
class DisableChilds : public host::Behaviour {
public:
    void Start() override;
};

}  // namespace game
