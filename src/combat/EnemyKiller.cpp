#include "combat/EnemyKiller.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"

namespace game {

void EnemyKiller::TouchPlayer() {
    if (hit_) return;
    if (ShooterTester::Instance) ShooterTester::Instance->HitOnPlayer();
    hit_ = true;
    hitTimer_ = 0;
}

// The plane is the one PlayerRoot: a walk up the parents beats searching components on every
// contact an enemy makes.
void EnemyKiller::OnTriggerEnter(host::Collider& other) {
    const PlayerRoot* player = PlayerRoot::Instance;
    if (player && other.transform().IsChildOf(player->transform())) TouchPlayer();
}

void EnemyKiller::Update() {
    if (paused_ || !hit_) return;
    hitTimer_ += time().deltaTime();
    if (hitTimer_ > kHitInterval) hit_ = false;
}

HOST_REGISTER_COMPONENT(EnemyKiller);

}  // namespace game
