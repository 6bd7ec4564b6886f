/*
 * Keeps a player's beam on the ship for LaserTime and hurts enemies inside it at intervals.
 * Trigger enters strike at once and fill enemys_, exits take entries out, and Update strikes the
 * listed enemies again on a timer. Shoot must run before each use, since it resets the beam's time
 * and the list.
 */
#include "combat/LaserBullet.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "combat/EnemyBase.hpp"
#include "combat/ScreenCheck.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"

#include <algorithm>
#include "run/RunFlags.hpp"

namespace game {

void LaserBullet::Bind(host::Fields& f) {
    BulletBehaviour::Bind(f);
    f("HitAudio", HitAudio);
    f("LaserAudio", LaserAudio);
}

void LaserBullet::Awake() { enemys_.reserve(kListCapacity); }

void LaserBullet::Start() {
    BulletBehaviour::Start();
    collider_ = GetComponent<host::Collider>();
}

void LaserBullet::Shoot(GunType type) {
    BulletBehaviour::Shoot(type);
    if (LaserAudio) LaserAudio->Play();
    laserTimer_ = 0;
    enemys_.clear();
}

bool LaserBullet::Listed(const EnemyBase* enemy) const {
    return std::any_of(enemys_.begin(), enemys_.end(), [enemy](const EnemyHit& e) { return e.eb.get() == enemy; });
}

void LaserBullet::Update() {
    const bool paused = RunPaused();
    if (paused || Hit) {
        // Remembers a pause, so that the first running frame restarts the sound; a beam stopped by
        // Hit alone leaves this false.
        paused_ = paused;
        if (LaserAudio) LaserAudio->Pause();
        return;
    }
    BaseUpdate();
    const float dt = time().deltaTime();
    laserTimer_ += dt;
    if (laserTimer_ >= LaserTime || WaveAppearing()) {
        if (LaserAudio) LaserAudio->Stop();
        gameObject().SetActive(false);
        return;
    }
    if (paused_) {
        paused_ = false;
        if (LaserAudio) LaserAudio->Play();
    }
    // The position is copied each frame, so the beam follows the ship; without a player it stays
    // where it is.
    if (const PlayerRoot* player = PlayerRoot::Instance; player && player->Ship)
        transform().SetPosition(player->Ship->position());
    hitTimer_ += dt;
    if (hitTimer_ <= kHitInterval) return;
    // Switching the collider off and on again makes the beam meet what it overlaps afresh.
    // While it was off no exit came, so the list is rebuilt from the enters that follow:
    // an enemy that left the beam meanwhile is not hurt again.
    if (collider_) {
        // Ticks alternate. The one that switches the collider off strikes through the list below;
        // the one that switches it on empties the list, and the damage comes from the new enters
        // instead.
        const bool enabling = !collider_->enabled();
        collider_->SetEnabled(enabling);
        if (enabling) enemys_.clear();
    }
    hitTimer_ = 0;
    bool played = false;
    for (std::size_t i = 0; i < enemys_.size(); ++i) {
        EnemyBase* enemy = enemys_[i].eb.get();
        host::Collider* col = enemys_[i].enemyCol.get();
        // The stored references can come back null, and an enemy may have died since it was
        // listed.
        if (!enemy || !col || enemy->Destroyed || enemy->Health <= 0) continue;
        ContactRule(*col);
        // One sound per tick, however many enemies are struck.
        if (!played && HitAudio) HitAudio->Play();
        played = true;
    }
}

void LaserBullet::OnTriggerEnter(host::Collider& col) {
    // The first strike comes before the checks, so an enemy too high to be listed still gets it
    // but no repeats from the list.
    ContactRule(col);
    EnemyBase* enemy = col.gameObject().GetComponentInParent<EnemyBase>(true);
    if (!enemy || enemy->Health <= 0) return;
    if (ScreenCheck::ViewportHeight(enemy->Ship->position()) > kListedBelow) return;
    // An enemy with several colliders is listed once, with the first that entered, so a tick
    // strikes it once.
    if (!Listed(enemy)) enemys_.push_back(EnemyHit{enemy, &col});
}

void LaserBullet::OnTriggerExit(host::Collider& col) {
    EnemyBase* enemy = col.gameObject().GetComponentInParent<EnemyBase>(true);
    if (!enemy) return;
    auto it = std::find_if(enemys_.begin(), enemys_.end(), [enemy](const EnemyHit& e) { return e.eb.get() == enemy; });
    if (it != enemys_.end()) enemys_.erase(it);
}

HOST_REGISTER_COMPONENT(LaserBullet);

}  // namespace game
