/*
 * Runs a block through its cycle of intact, broken and reset. Projectile hits come in through
 * Damage and contacts through OnTriggerEnter; both end in Break, which swaps the visuals, releases
 * the pickup and pays the score. The broken_ flag ties them together: both entrances test it,
 * Break sets it, and Reset clears it along with the hit count.
 */
#include "pickups/Block.hpp"

#include "aircraft/CameraShake.hpp"
#include "aircraft/Follow.hpp"
#include "combat/DestroyOnContact.hpp"
#include "combat/ExplosionKiller.hpp"
#include "combat/RammerEnemy.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"
#include "levels/WaveController.hpp"
#include "pickups/CollectableCoin.hpp"
#include "pickups/ScoreEffectController.hpp"

namespace game {

void Block::Bind(host::Fields& f) {
    f("IsWood", IsWood);
    f("IsSpecialItemBox", IsSpecialItemBox);
    f("health", health);
    f("NormalChild", NormalChild);
    f("animator", animator);
    f("effect", effect);
    f("SpecialWeapon", SpecialWeapon);
    f("ShakeVector", ShakeVector);
}

// Looked up on first use, so Break and Reset also work before Start has run.
host::Collider* Block::collider() {
    if (!collider_) collider_ = GetComponent<host::Collider>();
    return collider_;
}

void Block::Start() {
    collider();
    movingBox_ = SpecialWeapon != nullptr;
}

void Block::Update() {
    // Break disables the collider, so a broken box stops drifting too.
    if (!movingBox_ || paused_ || !collider_ || !collider_->enabled()) return;
    const WaveController* waves = WaveController::Instance;
    if (!waves || !waves->BossMode) return;
    // Moves against the box's own right axis, scaled by frame time: a 0.02 s frame gives 4 * 0.02
    // = 0.08 units.
    transform().SetPosition(transform().position() - transform().right() * kBoxSpeed * time().deltaTime());
}

void Block::Damage(bool breakNow) {
    if (broken_) return;
    if (!breakNow) {
        if (!IsWood) return;
        ++hits_;
        // With health 3, hits 1 to 3 play the hit animation and hit 4 breaks the block.
        if (hits_ <= health) {
            if (animator) animator->Play(kHitState, -1, 0);
            return;
        }
    }
    Break();
}

// Has no guard of its own: callers must test broken_ first, or the score would be paid twice.
void Block::Break() {
    broken_ = true;
    if (NormalChild) NormalChild->SetActive(false);
    if (host::Collider* box = collider()) box->SetEnabled(false);
    if (effect) effect->SetActive(true);

    if (SpecialWeapon) {
        // A special item box always releases its pickup. Another wooden box does so only on a draw
        // of 1, and another stone box never does; the number is drawn only for the wooden case.
        const bool release = IsSpecialItemBox || (IsWood && random().Range(0, 3) == 1);
        if (release) SpecialWeapon->gameObject().SetActive(true);
    }

    const int score = Score();
    const glm::vec3 position = transform().position();
    if (ScoreEffectController* effects = ScoreEffectController::Instance) effects->ShootEffect(position, score, false);
    if (WaveController* waves = WaveController::Instance) {
        waves->StageScore += score;
        waves->StageBreakableScore += score;
    }

    const Follow* follow = Follow::Instance;
    // Score and effects are already done, so leaving here skips only the shake. Without a Follow
    // the block counts as on screen.
    if (follow && follow->OffScreen(position)) return;
    if (CameraShake* shake = CameraShake::Instance) shake->StartShake(kShakeTime, ShakeVector);
}

void Block::Reset() {
    hits_ = 0;
    broken_ = false;
    if (NormalChild) NormalChild->SetActive(true);
    if (SpecialWeapon) {
        SpecialWeapon->ResetCoin(-1);
        SpecialWeapon->gameObject().SetActive(false);
        // The released pickup may have moved, so it returns to its parent's origin.
        SpecialWeapon->transform().SetLocalPosition(glm::vec3(0));
    }
    if (host::Collider* box = collider()) box->SetEnabled(true);
    if (effect) effect->SetActive(false);
}

void Block::OnTriggerEnter(host::Collider& col) {
    if (broken_) return;
    host::GameObject& other = col.gameObject();
    const host::Transform* parent = other.transform().parent();
    // Looks just one level up: the rammer component must sit on the direct parent of the
    // collider's object.
    const bool rammer = parent && parent->gameObject().GetComponent<RammerEnemy>();
    if (other.GetComponent<ExplosionKiller>() || rammer || other.GetComponent<DestroyOnContact>()) Break();
}

HOST_REGISTER_COMPONENT(Block);

}  // namespace game
