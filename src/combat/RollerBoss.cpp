/*
 * Runs the boss as a cycle of timed states on one clock that Enter resets. From Roll the rotators
 * either shrink back and a spawn follows, or they reverse while still enlarged and roll again; a
 * reversal after a spawn leads to Rest instead, and lastState_ tells the two apart. The vectors
 * filled in Awake run parallel to Rotators and SpawnPoints, so Awake must come before OnEnable and
 * Update, and those lists must not grow afterwards.
 */
#include "combat/RollerBoss.hpp"

#include "combat/EnemyBase.hpp"
#include "decor/ContinuosRotation.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/math/Math.hpp"
#include "run/RunFlags.hpp"

namespace game {

namespace {

// The enlarged scale of rotator i; a rotator without a multiplier keeps its size.
float Multiplier(const std::vector<float>& multipliers, std::size_t i) {
    return i < multipliers.size() ? multipliers[i] : 1.0f;
}

}  // namespace

void RollerBoss::Bind(host::Fields& f) {
    f("BossBase", BossBase);
    f("Rotators", Rotators);
    f("RotatorScaleMultiplier", RotatorScaleMultiplier);
    f("SpawnVihus", SpawnVihus);
    f("SpawnPoints", SpawnPoints);
}

void RollerBoss::Awake() {
    designedSpin_.clear();
    // Empty slots get a placeholder so that index i means the same rotator in each list.
    for (const ContinuosRotation* r : Rotators) designedSpin_.push_back(r ? r->rotationVector : glm::vec3(0));
    rotateFrom_.assign(Rotators.size(), glm::vec3(0));
    rotateTo_.assign(Rotators.size(), glm::vec3(0));
    spawnPositionTemps_.clear();
    for (const host::Transform* p : SpawnPoints) spawnPositionTemps_.push_back(p ? p->localPosition() : glm::vec3(0));
    spawned_.reserve(16);
}

void RollerBoss::OnEnable() {
    stateTimer_ = 0;
    state_ = Rest;
    lastState_ = Rest;
    for (std::size_t i = 0; i < Rotators.size(); ++i) {
        if (!Rotators[i]) continue;
        // The last try may have ended enlarged or in the middle of a reversal, so spin and scale
        // are both restored.
        Rotators[i]->rotationVector = designedSpin_[i];
        Rotators[i]->transform().SetLocalScale(glm::vec3(1));
    }
}

void RollerBoss::OnDisable() {
    // A reference yields null once its enemy is gone, so just the remaining ones are destroyed.
    for (host::Ref<host::GameObject>& enemy : spawned_)
        if (host::GameObject* go = enemy.get()) host::Destroy(*go);
    spawned_.clear();
}

void RollerBoss::Enter(State next) {
    lastState_ = state_;
    state_ = next;
    stateTimer_ = 0;
}

void RollerBoss::ScaleRotators(float from, float to, float fraction) {
    for (std::size_t i = 0; i < Rotators.size(); ++i) {
        if (!Rotators[i]) continue;
        const float big = Multiplier(RotatorScaleMultiplier, i);
        // from and to are shares of the enlargement, not scales: with a multiplier of 3, growing
        // runs from 1 to 3 and a fraction of 0.5 gives 2. Both ends are worked out anew rather
        // than from the current scale, so repeated calls do not compound.
        const glm::vec3 a(host::math::Lerp(1.0f, big, from)), b(host::math::Lerp(1.0f, big, to));
        Rotators[i]->transform().SetLocalScale(host::math::Lerp(a, b, fraction));
    }
}

void RollerBoss::ReversalSetUp() {
    for (std::size_t i = 0; i < Rotators.size(); ++i) {
        if (!Rotators[i]) continue;
        // Both ends are stored once; blending from the live spin each frame would feed the result
        // back into itself.
        rotateFrom_[i] = Rotators[i]->rotationVector;
        rotateTo_[i] = -Rotators[i]->rotationVector;
    }
}

void RollerBoss::Spawn() {
    if (SpawnVihus.empty()) return;
    const std::size_t points = std::min<std::size_t>(kSpawnsPerCycle, SpawnPoints.size());
    for (std::size_t k = 0; k < points; ++k) {
        host::Transform* marker = SpawnPoints[k];
        if (!marker) continue;
        // The draws are independent, so both markers may bring the same kind.
        const host::TemplateRef& kind = SpawnVihus[static_cast<std::size_t>(random().Range(0, static_cast<int>(SpawnVihus.size())))];
        host::GameObject* enemy = host::Spawn(kind, transform());
        glm::vec3 p = marker->position();
        // The marker itself is shifted and shown where the enemy appears. The end of Rest hides it
        // and puts it back before the next spawn, or the offsets would add up from cycle to cycle.
        p.x += random().Range(-0.5f, 2.0f);
        p.z += random().Range(-1.5f, 1.5f);
        marker->SetPosition(p);
        marker->gameObject().SetActive(true);
        if (!enemy) continue;
        enemy->transform().SetPosition(p);
        if (EnemyBase* base = enemy->GetComponent<EnemyBase>()) base->Reset();
        spawned_.emplace_back(enemy);
    }
}

void RollerBoss::Update() {
    if (RunPaused() || BoomTime()) return;
    stateTimer_ += time().deltaTime();
    switch (state_) {
        case Rest:
            if (stateTimer_ > kRestTime) {
                for (std::size_t k = 0; k < SpawnPoints.size(); ++k) {
                    if (!SpawnPoints[k]) continue;
                    SpawnPoints[k]->gameObject().SetActive(false);
                    SpawnPoints[k]->SetLocalPosition(spawnPositionTemps_[k]);
                }
                Enter(Grow);
            }
            break;
        case Grow:
            ScaleRotators(0, 1, kGrowRate * stateTimer_);
            if (stateTimer_ > kGrowTime) {
                if (random().value() < kWarnChance) {
                    if (BossBase) BossBase->StartBlink(kBlinkTime);
                    Enter(Warn);
                } else {
                    Enter(Roll);
                }
            }
            break;
        case Warn:
            // The wait outlasts the 1.5 s blink by 0.05 s, so the warning is over before the roll
            // begins.
            if (stateTimer_ > kWarnTime) Enter(Roll);
            break;
        case Roll:
            if (stateTimer_ > kRollTime) {
                if (random().value() < kShrinkChance) {
                    Enter(ShrinkAndSpawn);
                } else {
                    ReversalSetUp();
                    Enter(Reverse);
                }
            }
            break;
        case ShrinkAndSpawn:
            ScaleRotators(1, 0, kShrinkRate * stateTimer_);
            if (stateTimer_ > kShrinkTime) {
                // This runs once per shrink, because both branches below leave the state in the
                // same frame.
                Spawn();
                if (random().value() < kRestChance) {
                    Enter(Rest);
                } else {
                    ReversalSetUp();
                    Enter(Reverse);
                }
            }
            break;
        case Reverse:
            // At 1.5 s the fraction is 0.495, so the parts nearly stand still before they pick up
            // speed the other way.
            for (std::size_t i = 0; i < Rotators.size(); ++i)
                if (Rotators[i])
                    Rotators[i]->rotationVector = host::math::Lerp(rotateFrom_[i], rotateTo_[i], kReverseRate * stateTimer_);
            if (stateTimer_ > kReverseTime) Enter(lastState_ == ShrinkAndSpawn ? Rest : Roll);
            break;
    }
}

HOST_REGISTER_COMPONENT(RollerBoss);

}  // namespace game
