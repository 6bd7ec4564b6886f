/*
 * Runs a fixed pool of Effect copies: Awake fills it, Spawn takes the first hidden copy, Update
 * hides a copy when its time is up, and OnDestroy empties the pool. A copy's active flag marks it
 * as in use, so a copy switched off by other means can be taken again at once.
 */
#include "tilepath/TrailEffect.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"

namespace game {

void TrailEffect::Bind(host::Fields& f) {
    f("Effect", Effect);
    f.Asset("LeftSound", "clip", LeftSound);
    f.Asset("RightSound", "clip", RightSound);
    f.Asset("MultiplierSound", "clip", MultiplierSound);
}

void TrailEffect::Awake() { MakePool(); }

void TrailEffect::OnDestroy() { DestroyPool(); }

void TrailEffect::MakePool() {
    for (int i = 0; i < PoolSize; ++i) {
        // Without an Effect the slots stay null, and the loops over the pool skip them.
        host::GameObject* copy = !Effect ? nullptr : host::Spawn(Effect, scene());
        if (copy) copy->SetActive(false);
        pool_[i] = copy;
        timeLeft_[i] = 0;
    }
}

void TrailEffect::DestroyPool() {
    for (host::GameObject*& copy : pool_) {
        if (copy && copy->alive() && !copy->destroying()) host::Destroy(*copy);
        copy = nullptr;
    }
}

void TrailEffect::Reset() {
    DestroyPool();
    MakePool();
}

// Rises with speed towards 1.75: a speed of 40 gives 1.25 and 80 gives 1.5. The speed is a
// divisor, so it must not be zero.
float TrailEffect::StepPitch(float speed) { return 1 + 0.25f * (3 - (120 / speed) * 0.6666667f); }

// Each multiplier step adds 0.05: 2 gives 1.0 and 10 gives 1.4.
float TrailEffect::MultiplierPitch(int multiplier) { return 1.4f - 0.05f * static_cast<float>(10 - multiplier); }

void TrailEffect::Spawn(float x, float y, float z, bool isLeft, float Speed, int multiplier) {
    for (int i = 0; i < PoolSize; ++i) {
        host::GameObject* copy = pool_[i];
        if (!copy || copy->activeSelf()) continue;
        copy->transform().SetPosition({x, y, z});
        if (host::AudioSource* audio = copy->GetComponent<host::AudioSource>()) {
            audio->Volume = kVolume;
            if (multiplier > 1) {
                audio->Clip = MultiplierSound;
                audio->Pitch = MultiplierPitch(multiplier);
            } else {
                audio->Clip = isLeft ? LeftSound : RightSound;
                audio->Pitch = StepPitch(Speed);
            }
        }
        // Position, clip and pitch are set first, so the copy is ready when it becomes active.
        copy->SetActive(true);
        timeLeft_[i] = DisableAfterTime;
        return;
    }
}

void TrailEffect::Update() {
    const float dt = time().deltaTime();
    for (int i = 0; i < PoolSize; ++i) {
        if (!pool_[i] || !pool_[i]->activeSelf()) continue;
        timeLeft_[i] -= dt;
        if (timeLeft_[i] <= 0) pool_[i]->SetActive(false);
    }
}

int TrailEffect::activeCount() const {
    int n = 0;
    for (const host::GameObject* copy : pool_) n += copy && copy->activeSelf() ? 1 : 0;
    return n;
}

HOST_REGISTER_COMPONENT(TrailEffect);

}  // namespace game
