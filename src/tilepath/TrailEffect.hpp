#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"

#include <array>
#include <string>

namespace game {

// The marks the rolling block leaves on the tiles, each with its step sound: a fixed pool of
// copies of Effect, shown where a roll lands and hidden again DisableAfterTime seconds later.
// With every copy in use a step leaves no mark and makes no sound.
class TrailEffect : public host::Behaviour {
public:
    static constexpr int PoolSize = 20;
    static constexpr float DisableAfterTime = 5.0f;
    static constexpr float kVolume = 0.4f;

    host::TemplateRef Effect;  // holds an audio source
    std::string LeftSound;
    std::string RightSound;
    std::string MultiplierSound;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Spawn(float x, float y, float z, bool isLeft, float Speed, int multiplier);
    // Replaces the pool by fresh hidden copies.
    void Reset();

    // The pitch of a step sound at a roll speed, and of the sound while a multiplier runs.
    static float StepPitch(float speed);
    static float MultiplierPitch(int multiplier);

    int activeCount() const;
    host::GameObject* copy(int i) const { return pool_[i]; }

private:
    void MakePool();
    void DestroyPool();

    std::array<host::GameObject*, PoolSize> pool_{};
    std::array<float, PoolSize> timeLeft_{};
};

}  // namespace game
