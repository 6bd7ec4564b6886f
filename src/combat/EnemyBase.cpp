/*
 * Runs an enemy's life around the Ship body and the Destroyed flag. Awake records the full health,
 * start position and weapons that Reset later restores, and the roster is kept in step as the
 * enemy is enabled and disabled. Update advances StateTimer, the clock for the hit flash, and
 * stops it while the enemy is frozen. Damage goes through Hit, but the caller decides on death and
 * calls DestroyEnemy, which pays the rewards and hides Ship.
 */
#include "combat/EnemyBase.hpp"

#include "aircraft/CameraShake.hpp"
#include "aircraft/Health.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "combat/EnemyRoster.hpp"
#include "combat/EnemyShoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/render/MeshRenderer.hpp"
#include "levels/WaveController.hpp"
#include "levels/WaveDetails.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/ComboController.hpp"
#include "pickups/ObjectSpawner.hpp"
#include "pickups/ScoreEffectController.hpp"
#include "run/RunFlags.hpp"
#include "screens/Hangar.hpp"

#include <cmath>

namespace game {

void EnemyBase::Bind(host::Fields& f) {
    f("Health", Health);
    f("IsBoss", IsBoss);
    f("ExplosionTakesHealth", ExplosionTakesHealth);
    f("Ship", Ship);
    f("PlaneRenderer", PlaneRenderer);
    f("BlinkMaterial", BlinkMaterial);
    f("HitEffect", HitEffect);
    f("ManyCoins", ManyCoins);
    f("DestroyScore", DestroyScore);
    f("CollectableProbability", CollectableProbability);
}

bool EnemyBase::Frozen() { return RunPaused() || BoomTime(); }

void EnemyBase::Awake() {
    // This has to come first: the rest of the class dereferences Ship without testing it.
    if (!Ship) Ship = &transform();
    if (IsBoss) Ship->gameObject().SetTag(kBossTag);
    IsBasic = gameObject().name().find("Basic") != std::string::npos;
    // Taken before any damage, since these two values are what Reset goes back to and what the
    // health bar is measured against.
    maxHealth_ = Health;
    startPosition_ = Ship->localPosition();
    health_ = GetComponentInChildren<game::Health>(true);
    wave_ = GetComponentInParent<WaveDetails>(true);
    // Its weapons: those on its object and those below it that no nearer enemy owns (a boss's
    // gun groups; a shield enemy under a boss keeps its own).
    GetComponentsInChildren<EnemyShoot>(true).swap(weapons_);
    std::erase_if(weapons_, [this](const EnemyShoot* w) { return w->GetComponentInParent<EnemyBase>(true) != this; });
    if (PlaneRenderer) {
        blinkSwap_.SetBlinkMaterial(BlinkMaterial);
        blinkSwap_.Take(*PlaneRenderer);
    }
}

void EnemyBase::OnEnable() { engine().Get<EnemyRoster>().Add(*this); }
void EnemyBase::OnDisable() { engine().Get<EnemyRoster>().Remove(*this); }
void EnemyBase::OnDestroy() { engine().Get<EnemyRoster>().Remove(*this); }

void EnemyBase::Update() {
    if (Frozen()) return;
    const float dt = time().deltaTime();
    host::GameObject& ship = Ship->gameObject();
    if (Destroyed && ship.activeSelf()) ship.SetActive(false);
    if (PlaneRenderer && ship.activeSelf() && blinkTimer_ > 0) {
        blinkTimer_ -= dt;
        ShowBlink(BlinkOn(blinkTimer_));
        // The last step switches the blink off whatever BlinkOn gave for the final value, so the
        // hull cannot stay in the blink material.
        if (blinkTimer_ <= 0) ShowBlink(false);
    }
    StateTimer += dt;
    // Measured on StateTimer, so a pause or time freeze holds the flash too. A hit at 2.0 keeps it
    // on until the clock passes 2.3, and another hit in between moves that end further out.
    if (hitEffectOn && StateTimer > hitEffectTimer + kHitFlashTime) {
        if (HitEffect) HitEffect->SetActive(false);
        hitEffectOn = false;
    }
}

void EnemyBase::ShowBlink(bool blink) {
    blinkSwap_.Show(PlaneRenderer, blink);
}

void EnemyBase::Hit(float hitPower) {
    Health -= hitPower;
    if (!health_) health_ = GetComponentInChildren<game::Health>(true);
    // The bar gets a share of full health: 3 left of 4 gives 0.75. A full health of zero gives 0
    // instead of a division by zero.
    if (health_) health_->SetHealth(maxHealth_ > 0 ? Health / maxHealth_ : 0, hitPower < 0);
    // Healing and a blow that leaves no health show no flash.
    if (HitEffect && hitPower > 0 && Health > 0) {
        HitEffect->SetActive(true);
        if (auto* anim = HitEffect->GetComponent<host::Animator>()) anim->Play(kHitFlashState, -1, 0);
        hitEffectOn = true;
        hitEffectTimer = StateTimer;
    }
}

void EnemyBase::StartBlink(float blinkTime) {
    if (!PlaneRenderer || blinkTimer_ > 0) return;
    blinkTimer_ = blinkTime;
}

void EnemyBase::DropCoins() {
    float chance = static_cast<float>(CollectableProbability);
    // The probability is in percent. A value of 50 becomes 60 with the coin boost, so a draw of
    // 0.55 pays out with the boost and not without it.
    if (Hangar::CurrentExtra() == PlaneExtra::CoinBoost) chance *= kCoinBoostFactor;
    const float u = random().value();
    if (100 * u > chance) return;
    ObjectSpawner* spawner = ObjectSpawner::Instance;
    if (!spawner) return;
    host::Transform* parent = wave_ ? &wave_->transform() : nullptr;
    // Four coins around the ship come on top of the usual one below, five in all.
    if (ManyCoins) {
        const glm::vec3 p = Ship->position();
        const glm::vec3 back(0, 0, -1), right(1, 0, 0);
        spawner->ShootCoin(p + back, parent);
        spawner->ShootCoin(p - back, parent);
        spawner->ShootCoin(p + right, parent);
        spawner->ShootCoin(p - right, parent);
    }
    spawner->ShootCoin(*this);
}

void EnemyBase::DestroyEnemy() {
    // Set before the rewards, so that callers testing Destroyed do not start the sequence a second
    // time.
    Destroyed = true;
    const bool big = BigKill();
    if (CameraShake* shake = CameraShake::Instance)
        shake->StartShake(big ? kBigShakeTime : kShakeTime, glm::vec3(0, big ? kBigShakeUp : kShakeUp, 0));
    DropCoins();
    const int combo = ComboController::Instance ? ComboController::Instance->Combo() : 1;
    int score = 10 * DestroyScore;
    // A combo counts from 2 upwards: a DestroyScore of 2 with a combo of 3 gives 20 + 15 = 35, and
    // with a combo of 1 just 20.
    if (combo >= 2) score += 5 * combo;
    if (ScoreEffectController* effects = ScoreEffectController::Instance)
        effects->ShootEffect(Ship->position(), score, false);
    WaveController* waves = WaveController::Instance;
    if (waves) {
        waves->StageEnemyKills += score;
        waves->StageScore += score;
    }
    if (SaveGame* save = SaveGame::Instance) {
        if (IsBoss) {
            // A boss kill moves the running count into the total and starts it again at zero; the
            // boss's own DestroyScore is not added to either.
            save->TotalKillCounter += save->KillCounter;
            save->KillCounter = 0;
        } else {
            save->KillCounter += DestroyScore;
        }
    }
    if (IsBoss && waves) waves->NextWave();
    if (const PlayerRoot* player = PlayerRoot::Instance; player && player->Shooter)
        player->Shooter->HitDestroy(Ship->position(), HullColor(), big);
    Ship->gameObject().SetActive(false);
}

// Judged by full health, not by what is left, so a strong enemy still counts as big when it dies
// with little health.
bool EnemyBase::BigKill() const { return IsBoss || maxHealth_ >= kBigKillHealth; }

// The colour of the hull as designed (not the hit blink's).
host::Color EnemyBase::HullColor() const {
    // A colour override wins over the material's colour, and the fire colour stands in when the
    // renderer offers neither.
    if (PlaneRenderer && PlaneRenderer->colorOverride()) return *PlaneRenderer->colorOverride();
    if (PlaneRenderer && PlaneRenderer->sharedMaterial()) return PlaneRenderer->sharedMaterial()->color;
    return ShooterTester::kFireColor;
}

void EnemyBase::Reset() {
    ++resets_;
    Ship->gameObject().SetActive(true);
    // Restores lost health without lowering a raised value: with a full health of 5, a Health of 2
    // becomes 5 and a Health of 9 stays 9.
    if (Health < maxHealth_) Health = maxHealth_;
    if (!health_) health_ = GetComponentInChildren<game::Health>(true);
    if (health_) health_->SetHealth(1, true);
    Ship->SetLocalPosition(startPosition_);
    Destroyed = false;
    StateTimer = 0;
    for (EnemyShoot* weapon : weapons_) weapon->Reset();
}

void EnemyBase::Disable() {
    // Both steps are needed: Update hides a destroyed enemy's Ship but does not show a living
    // one's, and other code tests the flag, not the body. Reset undoes both.
    Destroyed = true;
    Ship->gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(EnemyBase);

}  // namespace game
