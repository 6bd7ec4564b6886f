#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

class ShooterTester;

// The plane. For now: the start pose on Reset and the fly-off after a completed level; the
// plane models, banking and steering are still to come.
class PlayerRoot : public host::Behaviour {
public:
    static PlayerRoot* Instance;

    glm::vec3 StartPosition{0, 0, 0};
    float CompletedSpeed = 30;  // units per second while flying off
    ShooterTester* Shooter = nullptr;
    int CurrentPlane = 0;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Start pose, shooter shown and its shields full.
    void Reset();
    // The fly-off after a completed level.
    void Completed();
    bool completing() const { return completing_; }

private:
    bool completing_ = false;
};

}  // namespace game
