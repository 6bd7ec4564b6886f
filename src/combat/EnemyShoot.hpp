#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"

#include <vector>

namespace game {

class EnemyBase;
class EnemyBulletBehaviour;

// One weapon of an enemy, beside its EnemyBase or on an object below it (a boss's gun group):
// a pool of copies of one projectile template fired in turn after a random cooldown,
// optionally in bursts with a pause after each. The
// enemy blinks during the last 0.3 s before each shot. It holds fire while the run is paused,
// a wave is announced or the time freeze runs, outside the lateral lane, before the enemy is
// on screen and (except a boss) once it comes low on the screen; a dead enemy's weapon hides
// its projectiles and stays silent until the enemy is reset.
//
// The first cooldown is drawn when the weapon is shown (its wave starts, a boss opens a gun
// group), not when it is built: building a level's enemies draws nothing from the shared random
// source, so a weapon only moves the random sequence of the level that fights it.
class EnemyShoot : public host::Behaviour {
public:
    static constexpr float kEqualCooldowns = 0.01f;
    static constexpr float kWarningTime = 0.3f;
    static constexpr float kLaneEdge = 11;         // no fire beyond this lateral distance
    static constexpr float kAboveScreen = 1.1f;    // no fire above this viewport height
    static constexpr float kLowestFire = 0.15f;    // ordinary enemies hold fire below this
    static constexpr float kLowestBasicFire = 0.35f;
    static constexpr const char* kFireHolderName = "EnemyFire";

    host::TemplateRef bullet;
    int MaxBullets = 4;  // doubled on creation
    float MinCooldown = 1;
    float MaxCooldown = 10;
    int BurstBulletCount = -1;
    float BurstWaitTime = -1;
    float ShootingStartWaitTime = 0;
    host::Transform* ShootPosition = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The start delay again, every projectile hidden, firing allowed, and a new cooldown (at
    // once when the weapon is shown, otherwise when it is shown next).
    void Reset();
    // A cooldown drawn from the range; exactly MinCooldown when the two are equal.
    float Cooldown();

    const std::vector<EnemyBulletBehaviour*>& pool() const { return bulletPool_; }
    int bulletNumber() const { return bulletNumber_; }
    // Shots fired since creation.
    int shotsFired() const { return shotsFired_; }
    float randomTimer() const { return randomTimer_; }
    bool shootingDisabled() const { return shootingDisabled_; }
    EnemyBase* enemy() const { return enemy_; }

private:
    host::Transform* FireHolder();
    bool HoldsFire() const;
    void HidePool();
    void Fire(EnemyBulletBehaviour& projectile);

    std::vector<EnemyBulletBehaviour*> bulletPool_;
    EnemyBase* enemy_ = nullptr;
    float randomTimer_ = 0;
    bool shootingDisabled_ = false;
    int bulletNumber_ = 0;
    int bulletBurstNumber_ = 0;
    float burstTimer_ = 0;
    float startWaitTimer_ = 0;
    int shotsFired_ = 0;
};

}  // namespace game
