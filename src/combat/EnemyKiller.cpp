/*
 * Passes contact with the plane to its shooter as a hit, then ignores contacts until the timer in
 * Update runs out.
 */
#include "combat/EnemyKiller.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "host/physics/Collider.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"

namespace game {

void EnemyKiller::TouchPlayer() {
    if (hit_) return;
    if (ShooterTester::Instance) ShooterTester::Instance->HitOnPlayer();
    hit_ = true;
    hitTimer_ = 0;
}

// Reacts to the start of a contact, so a plane staying inside causes no second call.
void EnemyKiller::OnTriggerEnter(host::Collider& other) {
    if (other.GetComponentInParent<PlayerRoot>(true)) TouchPlayer();
}

void EnemyKiller::Update() {
    if (paused_ || !hit_) return;
    hitTimer_ += time().deltaTime();
    if (hitTimer_ > kHitInterval) hit_ = false;
}

HOST_REGISTER_COMPONENT(EnemyKiller);

}  // namespace game
