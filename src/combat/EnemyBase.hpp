#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"
#include "host/render/Material.hpp"
#include "run/Blink.hpp"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace host {
class MeshRenderer;
}

namespace game {

class EnemyShoot;
class Health;
class WaveDetails;

// An enemy of a wave: its health, the hit flash, the pre-fire blink and the death sequence
// that pays out score, combo, coins and kill counts. Enemies are never destroyed as scene
// objects: death hides Ship and sets Destroyed, and the wave's Reset brings the enemy back.
//
// Ship is the visible, colliding body. Its collider reaches the behaviours of the enemy's
// root through a rigid body there, so projectiles find the enemy with GetComponentInParent.
// When the scene data leaves Ship unset, the enemy's own object is its body.
class EnemyBase : public host::Behaviour {
public:
    static constexpr float kHitFlashTime = 0.3f;
    static constexpr float kShakeTime = 0.4f;
    static constexpr float kShakeUp = 0.12f;
    // A kill of a boss or of an enemy this strong shakes harder and bursts bigger.
    static constexpr float kBigKillHealth = 8;
    static constexpr float kBigShakeTime = 0.5f;
    static constexpr float kBigShakeUp = 0.4f;
    static constexpr float kCoinBoostFactor = 1.2f;
    static constexpr const char* kHitFlashState = "EnemyHitFlash";
    static constexpr const char* kBossTag = "ENEMY";

    float Health = 1;
    bool IsBoss = false;
    bool ExplosionTakesHealth = false;
    host::Transform* Ship = nullptr;
    host::MeshRenderer* PlaneRenderer = nullptr;
    host::Material BlinkMaterial{"EnemyBlink"};
    host::GameObject* HitEffect = nullptr;
    bool ManyCoins = false;
    bool hitEffectOn = false;
    float hitEffectTimer = 0;
    int DestroyScore = 1;
    int CollectableProbability = 0;
    float StateTimer = 0;
    bool Destroyed = false;
    bool IsBasic = false;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Takes damage (a negative value heals). It never kills: callers test Health and call
    // DestroyEnemy themselves.
    void Hit(float hitPower);
    // The death sequence with all its rewards.
    void DestroyEnemy();
    // Dead without rewards.
    void Disable();
    // Alive again at full health (a raised health stays), at the start position, its weapons
    // reset.
    virtual void Reset();
    // The blink before the enemy fires; ignored while one is running.
    void StartBlink(float blinkTime);

    float maxHealth() const { return maxHealth_; }
    // Whether its death counts as a big kill (a boss, or kBigKillHealth or more at full health).
    bool BigKill() const;
    // The hull's own colour, which its explosion's debris takes.
    host::Color HullColor() const;
    float blinkTimer() const { return blinkTimer_; }
    WaveDetails* wave() const { return wave_; }
    int resets() const { return resets_; }

protected:
    // The run is paused or in time freeze: enemies stand still.
    static bool Frozen();

private:
    void DropCoins();
    void ShowBlink(bool blink);

    game::Health* health_ = nullptr;
    float maxHealth_ = 1;
    glm::vec3 startPosition_{0};
    WaveDetails* wave_ = nullptr;
    BlinkMaterialSwap blinkSwap_;
    float blinkTimer_ = 0;
    int resets_ = 0;
    std::vector<EnemyShoot*> weapons_;  // the EnemyShoots it owns, on its object or below
};

}  // namespace game
