/*
 * Counts a dropped coin down through waiting and blinking to its removal, with one timer serving
 * both phases. StartDisappearing arms it, Update moves State along as blinkTimer runs out, and
 * Stop can break it off at any point.
 */
#include "pickups/CollectableDisappear.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "pickups/CollectableCoin.hpp"

#include <cmath>

namespace game {

namespace {
host::GameObject* FirstChild(const host::Transform& t) {
    return t.children().empty() ? nullptr : &t.children().front()->gameObject();
}
}  // namespace

void CollectableDisappear::StartDisappearing() {
    childToBlink = FirstChild(transform());
    blinkTimer = random().Range(2.0f, 2.5f);
    // Used as radians a second: 20 / 2π is about 3.2 blinks a second. The random spread lets coins
    // dropped together blink out of step.
    blinkInterval = random().Range(19.0f, 21.0f);
    State = BlinkState::Wait;
}

void CollectableDisappear::Stop() {
    State = BlinkState::None;
    blinkTimer = random().Range(2.0f, 2.5f);
}

void CollectableDisappear::Update() {
    if (blinkTimer <= 0) return;
    blinkTimer -= time().deltaTime();
    if (State == BlinkState::Wait) {
        if (blinkTimer <= 0) {
            blinkTimer = kBlinkTime;
            State = BlinkState::Blinking;
        }
        return;
    }
    if (State != BlinkState::Blinking) return;
    if (childToBlink) childToBlink->SetActive(std::sin(time().time() * blinkInterval) >= 0);
    if (blinkTimer <= 0) {
        State = BlinkState::None;
        // The last blink may have left the child hidden, so it is switched on again before the
        // coin is told. Disabled calls Stop in turn, which refills blinkTimer, but with State at
        // None Update merely counts it down.
        if (childToBlink) childToBlink->SetActive(true);
        if (auto* coin = GetComponent<CollectableCoin>()) coin->Disabled();
    }
}

HOST_REGISTER_COMPONENT(CollectableDisappear);

}  // namespace game
