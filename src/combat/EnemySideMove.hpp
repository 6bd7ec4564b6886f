#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace game {

// Slides its object back and forth along MoveVector, MoveLength from end to end, easing
// toward the sliding point; almost still in time freeze.
class EnemySideMove : public host::Behaviour {
public:
    static constexpr float LerpSpeed = 5;
    static constexpr float kFrozenSpeed = 0.1f;

    float Speed = 0.5f;
    float SetSpeed = 0.5f;
    float MoveLength = 10;
    glm::vec3 MoveVector{0, 0, 1};

    void Bind(host::Fields& f) override;
    void Update() override;

private:
    float pos_ = 0;
    float timer_ = 0;
};

}  // namespace game
