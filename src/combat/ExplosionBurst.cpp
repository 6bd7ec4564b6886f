/*
 * Shows a kill as two particle bursts and a flash. Play starts all three and may be called again
 * on the same object; Update then only has the flash to shrink and hide. Each part is optional.
 */
#include "combat/ExplosionBurst.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void ExplosionBurst::Bind(host::Fields& f) {
    f("Sparks", Sparks);
    f("Debris", Debris);
    f("Flash", Flash);
    f("FlashTime", FlashTime);
    f("FlashScale", FlashScale);
    f("SparkCount", SparkCount);
    f("DebrisCount", DebrisCount);
    f("BigFactor", BigFactor);
}

void ExplosionBurst::Play(host::Color color, bool big) {
    const float factor = big ? BigFactor : 1.0f;
    if (Sparks) {
        // Particles left from the previous use go first, so a big burst shows 48 sparks by
        // default, not more.
        Sparks->Clear();
        Sparks->Emit(static_cast<int>(std::lround(SparkCount * factor)));
    }
    if (Debris) {
        Debris->Clear();
        Debris->startColor = host::math::Lerp(host::Color(color.r, color.g, color.b, 1), host::Color::white(),
                                              kDebrisWhiten);
        Debris->Emit(static_cast<int>(std::lround(DebrisCount * factor)));
    }
    if (Flash) {
        flashLeft_ = FlashTime;
        // The flash grows by the root of BigFactor: a factor of 2 takes scale 3 to about 4.2, not
        // 6.
        flashSize_ = FlashScale * (big ? std::sqrt(BigFactor) : 1.0f);
        Flash->transform().SetLocalScale(glm::vec3(flashSize_));
        Flash->SetActive(true);
    }
}

void ExplosionBurst::Update() {
    if (flashLeft_ <= 0 || !Flash) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - time().deltaTime());
    const float share = FlashTime > 0 ? flashLeft_ / FlashTime : 0;
    // Shrinks from full size toward 40 percent; with half the time left the scale is 0.7 of
    // flashSize_.
    Flash->transform().SetLocalScale(glm::vec3(flashSize_ * (0.4f + 0.6f * share)));
    if (flashLeft_ <= 0) Flash->SetActive(false);
}

HOST_REGISTER_COMPONENT(ExplosionBurst);

}  // namespace game
