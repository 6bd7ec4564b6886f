#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

class PathRunController;

// The end of a tile path: the rolling block that reaches it has completed the run.
class PathGoal : public host::Behaviour {
public:
    PathRunController* Controller = nullptr;

    void Bind(host::Fields& f) override;
    void OnTriggerEnter(host::Collider& other) override;
};

}  // namespace game
