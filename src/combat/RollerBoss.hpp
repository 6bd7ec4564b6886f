#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Ref.hpp"
#include "host/data/TemplateRef.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class ContinuosRotation;
class EnemyBase;

// A boss of spinning parts: it rests 5 s, grows its rotators for 3 s, blinks as a warning
// (in all but 0.5 % of cycles) and rolls for 3 s; then it either shrinks them back and spawns
// two reinforcements at its first two spawn markers (75 %) or reverses their spin first. A
// reversal blends each rotator's spin to its negative over 3 s. It stands still while the
// run is paused or time is frozen.
//
// Each time it is shown (a new try) it starts again at rest with its rotators as designed,
// and the reinforcements of the previous try are removed.
class RollerBoss : public host::Behaviour {
public:
    enum State { Rest = 0, Grow = 1, Roll = 2, ShrinkAndSpawn = 3, Reverse = 4, Warn = 5 };
    static constexpr float kRestTime = 5;
    static constexpr float kGrowTime = 3;
    static constexpr float kGrowRate = 0.33f;
    static constexpr float kWarnChance = 0.995f;
    static constexpr float kBlinkTime = 1.5f;
    static constexpr float kWarnTime = 1.55f;
    static constexpr float kRollTime = 3;
    static constexpr float kShrinkChance = 0.75f;
    static constexpr float kShrinkTime = 2;
    static constexpr float kShrinkRate = 0.5f;
    static constexpr float kRestChance = 0.75f;
    static constexpr float kReverseTime = 3;
    static constexpr float kReverseRate = 0.33f;
    static constexpr int kSpawnsPerCycle = 2;

    EnemyBase* BossBase = nullptr;
    std::vector<ContinuosRotation*> Rotators;
    std::vector<float> RotatorScaleMultiplier;  // one per rotator
    std::vector<host::TemplateRef> SpawnVihus;  // the reinforcements
    std::vector<host::Transform*> SpawnPoints;  // the first two are used

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int state() const { return state_; }
    int lastState() const { return lastState_; }
    float stateTimer() const { return stateTimer_; }
    const std::vector<host::Ref<host::GameObject>>& spawned() const { return spawned_; }

private:
    void Enter(State next);
    void ReversalSetUp();
    void Spawn();
    void ScaleRotators(float from, float to, float fraction);

    std::vector<glm::vec3> rotateFrom_;
    std::vector<glm::vec3> rotateTo_;
    std::vector<glm::vec3> designedSpin_;
    std::vector<glm::vec3> spawnPositionTemps_;
    std::vector<host::Ref<host::GameObject>> spawned_;
    float stateTimer_ = 0;
    int state_ = Rest;
    int lastState_ = Rest;
};

}  // namespace game
