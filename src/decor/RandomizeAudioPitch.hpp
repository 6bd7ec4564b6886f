#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Gives its object's sound a slightly different pitch each time: at start the pitch is
// drawn between pitch - RandomPitch / 2 and pitch + RandomPitch / 2, both ends included.
class RandomizeAudioPitch : public host::Behaviour {
public:
    float RandomPitch = 0.2f;

    void Bind(host::Fields& f) override;
    void Start() override;
};

}  // namespace game
