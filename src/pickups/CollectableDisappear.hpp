#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Where a dropped coin's vanishing stands.
enum class BlinkState { None = 0, Wait = 1, Blinking = 2 };

// Makes a dropped coin that is not collected vanish: it waits 2 to 2.5 s, blinks its first
// child for 3 s (about three blinks a second), then tells its collectable it is gone.
// Counts paused time too.
class CollectableDisappear : public host::Behaviour {
public:
    static constexpr float kBlinkTime = 3;

    host::GameObject* childToBlink = nullptr;
    float blinkInterval = 20;  // angular rate of the blink
    float blinkTimer = 0;
    BlinkState State = BlinkState::None;

    void Update() override;

    void StartDisappearing();
    // No vanishing any more (the coin was collected or is gone).
    void Stop();
};

}  // namespace game
