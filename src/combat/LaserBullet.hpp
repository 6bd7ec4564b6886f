#pragma once
#include "combat/BulletBehaviour.hpp"
#include "host/core/Ref.hpp"

#include <vector>

namespace game {

// The laser: burns on the plane for LaserTime seconds, passing through everything. Enemies
// inside the beam take its power again on a 0.13 s tick, ten times over on a side cannon.
class LaserBullet : public BulletBehaviour {
public:
    static constexpr float kHitInterval = 0.13f;
    static constexpr float kListedBelow = 0.95f;  // enemies above this viewport height are hit once only
    static constexpr std::size_t kListCapacity = 64;
    static inline float LaserTime = 5;

    // An enemy inside the beam and the collider through which it entered.
    struct EnemyHit {
        host::Ref<EnemyBase> eb;
        host::Ref<host::Collider> enemyCol;
    };

    host::AudioSource* HitAudio = nullptr;
    host::AudioSource* LaserAudio = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& col) override;
    void OnTriggerExit(host::Collider& col) override;
    void Shoot(GunType type) override;

    const std::vector<EnemyHit>& enemies() const { return enemys_; }

protected:
    Kind kind() const override { return Kind::Laser; }

private:
    bool Listed(const EnemyBase* enemy) const;

    std::vector<EnemyHit> enemys_;
    float hitTimer_ = 0;
    float laserTimer_ = 0;
    bool paused_ = false;
    host::Collider* collider_ = nullptr;
};

}  // namespace game
