#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Keeps its object at the world position of another one.
class CopyPosition : public host::Behaviour {
public:
    host::GameObject* objectToFollow = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;
};

}  // namespace game
