#pragma once
#include "aircraft/Gun.hpp"
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"
#include "host/render/Material.hpp"
#include "run/Blink.hpp"
#include "run/RoundRobinPool.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace host {
class AudioSource;
class Renderer;
}  // namespace host

namespace game {

class ControlArea;

// The plane's weapons and damage: the basic gun firing by itself from a pool of bullets, the
// armed special gun when the control area asks for it, the time freeze, the shields, hits
// with their invulnerability blink, the death sequence and the revive answer. It also owns
// the explosion pool every destroyed enemy uses.
class ShooterTester : public host::Behaviour {
public:
    static ShooterTester* Instance;

    static constexpr int BulletAmount = 15;
    static constexpr int kExplosionAmount = 15;
    static constexpr int kMissileAmount = 8;
    static constexpr int kSpreadAmount = 3;
    static constexpr int kPulseAmount = 3;
    static constexpr int kSalvo = 6;
    static constexpr int kExtraMissilesSalvo = 8;
    static constexpr float kSalvoInterval = 0.1f;
    static constexpr float kBasicInterval = 0.25f;  // the basic gun's base interval
    static constexpr float kIntervalCutPerPoint = 0.0005f;  // per point of the fire-rate value
    static constexpr float kMaxIntervalCut = 0.1f;
    static constexpr float kFireRateExtraFactor = 1.15f;
    static constexpr float kBulletSpread = 0.25f;     // lateral scatter of basic bullets
    static constexpr float kSpecialIdle = 0.4f;       // basic gun silent after a special shot
    static constexpr float kTimerIdle = 0.2f;
    static constexpr float kLaserTime = 5;            // how long the laser burns
    static constexpr float kBoomTime = 7;             // length of the time freeze
    static constexpr float kHitPitchBoost = 6;
    static constexpr float kStartIdle = 2;            // basic gun silent after creation
    static constexpr float kResetIdle = 1;            // basic gun silent at the start of a try
    static constexpr float kBlinkRate = 0.33f;        // a blink of 1 lasts about 3 s
    static constexpr float kShieldDisplayTime = 3;
    static constexpr float kShieldSettleTime = 0.2f;
    static constexpr float kDeathDelay = 1;
    static constexpr const char* kExplosionState = "GenericExplosion";

    // Templates of the pooled projectiles and explosions.
    host::TemplateRef bullet;
    host::TemplateRef missile;
    host::TemplateRef spreadBullet;
    host::TemplateRef pulse;
    host::TemplateRef laser;
    host::TemplateRef explosion;
    std::vector<host::GameObject*> Shields;  // index 0 first
    // The current plane's blink renderer and firing point (the plane root sets both; until
    // then the chosen plane's own serve).
    host::Renderer* PlaneRenderer = nullptr;
    host::Transform* Airplane = nullptr;
    host::Material BlinkMaterial{"PlaneBlink"};
    host::AudioSource* HitAudio = nullptr;
    host::AudioSource* Bulletsounds = nullptr;  // the basic gun's loop
    host::GameObject* HeartHitEffect = nullptr;
    // Keys 1 to 5 arm the special guns 0 to 4: off in the shipped game, where pickups and the
    // upgrade tab arm guns; tests may switch it on.
    bool DebugGunKeys = false;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Hit count from the shields track; unless `start`, the shields show for 3 s.
    void SetShields(bool start);
    // Places a pooled projectile at the firing point and shows it.
    void Spend(host::GameObject& projectile);
    void EnableBullet(host::GameObject& object, GunType type, bool shoot);
    // The aircraft is hit (by enemy shots, beams and rammers; where does not matter).
    void HitOnPlayer();
    // Plays a pooled explosion at a position.
    void HitDestroy(glm::vec3 position);
    void ReviveAnswered(bool answer);
    void StopBoomTime(bool playSound);
    // A new try: shown, shields full, the basic gun silent for 1 s, no projectile left.
    void Reset();

    int hitCount() const { return hitCount_; }
    bool invulnerable() const { return blinkTimer_ > 0; }
    float blinkTimer() const { return blinkTimer_; }
    float boomTimer() const { return boomTimer_; }
    bool shieldBlinking() const { return shieldBlinking_; }
    // The pool slot the next basic bullet comes from.
    int bulletNumber() const { return bullets_.taken(); }
    const std::vector<host::GameObject*>& bullets() const { return bullets_.items(); }
    const std::vector<host::GameObject*>& missiles() const { return missiles_.items(); }
    const std::vector<host::GameObject*>& spreadBullets() const { return spreadBullets_.items(); }
    const std::vector<host::GameObject*>& pulses() const { return pulses_.items(); }
    host::GameObject* laserCopy() const { return laser_; }
    const std::vector<host::GameObject*>& explosions() const { return explosions_.items(); }

private:
    void Shoot(float delta);
    void FireSpecial(const Gun& gun);
    void StartBoomTime();
    void ArmFromDebugKey();
    void ShowBlinkMaterial(bool blink);
    void ShowShield(std::size_t index, bool shown);
    void SetHearts(int count);
    glm::vec3 FiringPoint() const;
    host::Renderer* BlinkRenderer() const;
    ControlArea* controls() const;
    void SpawnPool(const host::TemplateRef& t, int count, RoundRobinPool& pool);
    host::Sequence MissileSalvo();
    host::Sequence ShieldStartDisplay();
    host::Sequence HitShield();
    host::Sequence Death();

    RoundRobinPool bullets_;
    RoundRobinPool explosions_;
    RoundRobinPool missiles_;  // fired by their place in the salvo, not in turn
    RoundRobinPool spreadBullets_;
    RoundRobinPool pulses_;
    host::GameObject* laser_ = nullptr;

    BlinkMaterialSwap blinkSwap_;

    float timeCount_ = 0;
    bool shot_ = false;
    float idleTimer_ = kStartIdle;
    float blinkTimer_ = 0;
    float blinkShieldTimer_ = 0;
    bool shieldBlinking_ = false;
    float boomTimer_ = 0;
    int hitCount_ = 1;
    host::SequenceHandle startDisplay_;
    host::SequenceHandle hitShield_;
};

}  // namespace game
