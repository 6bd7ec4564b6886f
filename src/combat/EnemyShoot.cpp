/*
 * Runs an enemy weapon on a pool of projectiles built once in Awake and reused in a ring. Each
 * frame Update passes through gates in a fixed order: reasons to hold fire, the start delay, the
 * cooldown, a living ship, then the burst pause. Only a frame that clears them all reaches Fire,
 * which places a projectile and launches it. A frame stopped by an early gate leaves the later
 * timers untouched, so they resume where they stood.
 */
#include "combat/EnemyShoot.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "combat/EnemyBase.hpp"
#include "combat/EnemyBulletBehaviour.hpp"
#include "combat/ScreenCheck.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/physics/Rigidbody.hpp"
#include "levels/WaveDetails.hpp"
#include "run/RunFlags.hpp"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

void EnemyShoot::Bind(host::Fields& f) {
    f("bullet", bullet);
    f("MaxBullets", MaxBullets);
    f("MinCooldown", MinCooldown);
    f("MaxCooldown", MaxCooldown);
    f("BurstBulletCount", BurstBulletCount);
    f("BurstWaitTime", BurstWaitTime);
    f("ShootingStartWaitTime", ShootingStartWaitTime);
    f("ShootPosition", ShootPosition);
}

float EnemyShoot::Cooldown() {
    // Nearly equal limits return without drawing, which leaves the shared random sequence unmoved.
    if (std::abs(MinCooldown - MaxCooldown) < kEqualCooldowns) return MinCooldown;
    return std::max(MinCooldown, random().Range(MinCooldown, MaxCooldown));
}

void EnemyShoot::Awake() {
    // The default of 4 makes a pool of 8. This changes the field itself, so later readers see the
    // doubled value.
    MaxBullets *= 2;
    enemy_ = GetComponentInParent<EnemyBase>(true);
    shootingDisabled_ = false;
    startWaitTimer_ = ShootingStartWaitTime;
    if (!enemy_) log().Info("EnemyShoot on \"{}\": no EnemyBase on its object or above it", gameObject().name());
    if (!bullet) {
        log().Info("EnemyShoot on \"{}\": no bullet template", gameObject().name());
        return;
    }
    host::Transform* holder = FireHolder();
    bulletPool_.reserve(static_cast<std::size_t>(std::max(MaxBullets, 0)));
    for (int i = 0; i < MaxBullets; ++i) {
        host::GameObject* copy = holder ? host::Spawn(bullet, *holder) : host::Spawn(bullet, scene());
        // Copies already stored stay usable: Update wraps at the real pool size, not at
        // MaxBullets.
        if (!copy) return;  // unknown template: logged by Spawn
        copy->SetActive(false);
        auto* projectile = copy->GetComponent<EnemyBulletBehaviour>();
        if (!projectile) {
            log().Info("EnemyShoot on \"{}\": bullet template \"{}\" has no enemy projectile behaviour",
                       gameObject().name(), bullet.name);
            return;
        }
        bulletPool_.push_back(projectile);
    }
}

// The enemy fire of a wave lives in one child of the wave that carries a kinematic rigid body:
// the shots scroll with the wave, and shots under one body never pair with each other, so a
// crowd of them costs the contact pass nothing among themselves.
host::Transform* EnemyShoot::FireHolder() {
    WaveDetails* wave = GetComponentInParent<WaveDetails>(true);
    if (!wave) return nullptr;
    // Looking the holder up by name lets all weapons of one wave share the one that the first of
    // them created.
    if (host::Transform* found = wave->transform().Find(kFireHolderName)) return found;
    host::GameObject& holder = scene().CreateObject(kFireHolderName, &wave->transform());
    holder.AddComponent<host::Rigidbody>().isKinematic = true;
    return &holder.transform();
}

void EnemyShoot::OnEnable() { randomTimer_ = Cooldown(); }

void EnemyShoot::Reset() {
    if (isActiveAndEnabled()) randomTimer_ = Cooldown();
    startWaitTimer_ = ShootingStartWaitTime;
    HidePool();
    shootingDisabled_ = false;
}

void EnemyShoot::HidePool() {
    for (EnemyBulletBehaviour* projectile : bulletPool_) projectile->gameObject().SetActive(false);
}

// Needs enemy_ to be set; Update tests that before calling.
bool EnemyShoot::HoldsFire() const {
    if (RunPaused() || WaveAppearing() || shootingDisabled_ || BoomTime()) return true;
    const glm::vec3 ship = enemy_->Ship->position();
    if (ship.z < -kLaneEdge || ship.z > kLaneEdge) return true;
    const float height = ScreenCheck::ViewportHeight(ship);
    if (height > kAboveScreen) return true;
    // At a viewport height of 0.25 a basic enemy holds fire, while another ordinary enemy or a
    // boss may shoot.
    if (!enemy_->IsBoss) {
        if (height < kLowestFire) return true;
        if (enemy_->IsBasic && height < kLowestBasicFire) return true;
    }
    return false;
}

void EnemyShoot::Update() {
    if (!enemy_ || bulletPool_.empty() || HoldsFire()) return;
    const float dt = time().deltaTime();
    // The cooldown does not run during the start delay, so the first shot waits for both in turn.
    if (ShootingStartWaitTime > 0 && startWaitTimer_ > 0) {
        startWaitTimer_ -= dt;
        return;
    }
    randomTimer_ -= dt;
    if (randomTimer_ < kWarningTime) enemy_->StartBlink(kWarningTime);
    if (randomTimer_ > 0) return;

    const host::GameObject& ship = enemy_->Ship->gameObject();
    // A hidden ship means the enemy is gone. The flag makes HoldsFire stop the following frames
    // until Reset clears it.
    if (!ship.activeSelf()) {
        shootingDisabled_ = true;
        HidePool();
        return;
    }
    shootingDisabled_ = false;

    // A pool of 8 gives slots 0 to 7 and then 0 again, whether or not that projectile is still
    // flying.
    if (bulletNumber_ >= static_cast<int>(bulletPool_.size())) bulletNumber_ = 0;
    if (BurstBulletCount > 0) {
        if (burstTimer_ > 0) {
            burstTimer_ -= dt;
            return;
        }
        // With BurstBulletCount 3, three shots go out, each after its own cooldown. When the next
        // cooldown ends, the count is full and the pause starts instead. randomTimer_ is not
        // redrawn here, so the next shot follows as soon as the pause is over.
        if (bulletBurstNumber_ >= BurstBulletCount) {
            bulletBurstNumber_ = 0;
            burstTimer_ = BurstWaitTime;
            return;
        }
        ++bulletBurstNumber_;
    }
    Fire(*bulletPool_[static_cast<std::size_t>(bulletNumber_)]);
    ++bulletNumber_;
    ++shotsFired_;
    randomTimer_ = Cooldown();
    if (!ship.activeSelf()) shootingDisabled_ = true;
}

void EnemyShoot::Fire(EnemyBulletBehaviour& projectile) {
    host::GameObject& go = projectile.gameObject();
    // Hiding a reused projectile first runs its OnDisable, which ends a blink and restores the
    // child's size. It is then moved while hidden, so it never shows at its old place.
    go.SetActive(false);
    const host::Transform& muzzle = ShootPosition ? *ShootPosition : *enemy_->Ship;
    go.transform().SetPosition(muzzle.position());
    go.SetActive(true);
    glm::vec3 direction = muzzle.forward();
    // Without a ShootPosition the shot is aimed from the enemy's ship at the player's; if there is
    // no player ship or the two coincide, the direction stays zero.
    if (!ShootPosition) {
        direction = glm::vec3(0);
        if (const PlayerRoot* player = PlayerRoot::Instance; player && player->Ship) {
            const glm::vec3 toward = player->Ship->position() - enemy_->Ship->position();
            if (glm::length(toward) > 1e-6f) direction = glm::normalize(toward);
        }
    }
    projectile.Shoot(direction);
}

HOST_REGISTER_COMPONENT(EnemyShoot);

}  // namespace game
