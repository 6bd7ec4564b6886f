#pragma once
#include "host/core/Behaviour.hpp"

#include <algorithm>

namespace host {
class AudioSource;
}

namespace game {

// An enemy's health bar and hit sound. The bar's depth scale is the health left; the hit
// sound rises in pitch as the enemy weakens. The bar's parent is held level in the world
// whatever the enemy does.
class Health : public host::Behaviour {
public:
    static constexpr const char* kDefaultHitClip = "enemy_hit";

    host::Transform* HealtBar = nullptr;
    bool RotateHealtBar = true;

    // Pitch of the hit sound at a health fraction: 1.3 at none left, 0.3 at full health. A
    // fraction outside 0..1 (health raised above the start, or overkill) counts as its end:
    // a pitch of 0 or less would hold the sound on one sample for ever.
    static float HitPitch(float value) {
        const float v = std::clamp(value, 0.0f, 1.0f);
        return 1 - v + 0.3f;
    }

    void Bind(host::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;

    // Sets the remaining health fraction; plays the hit sound unless resetting.
    void SetHealth(float value, bool resetting);
    // Takes the clip, volume and mixer group of the scene's shared enemy-hit sound.
    void CopyHitAudio(const host::AudioSource& from);

    host::AudioSource* hitAudio() const { return hitAudio_; }

private:
    host::AudioSource* hitAudio_ = nullptr;
};

}  // namespace game
