/*
 * Runs one pooled pop-up: a Show call writes the label, zeroes the clock and starts an animation
 * state, and Update adds frame time until kShowTime, then deactivates the object. Neither Show
 * call activates the object; ScoreEffectController's Take does that just before calling them.
 */
#include "pickups/ScoreEffect.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Localization.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/TextMesh.hpp"
#include "run/RunFlags.hpp"

#include <fmt/format.h>

namespace game {

void ScoreEffect::Bind(host::Fields& f) {
    f("Anim", Anim);
    f("ScoreText", ScoreText);
    f("CoinCollectColor", CoinCollectColor);
    f("NumberColor", NumberColor);
    f("IsFromUi", IsFromUi);
}

void ScoreEffect::ShowScore(int value, bool fromCoin) {
    activated_ = true;
    timer_ = 0;
    if (IsFromUi) {
        if (ScoreText) ScoreText->text = fmt::format("{0}", value);
        return;
    }
    if (ScoreText) {
        ScoreText->text = fmt::format("+{0}", value);
        ScoreText->color = fromCoin ? CoinCollectColor : NumberColor;
    }
    // Time 0 starts the state from its beginning, so a pop-up reused while still on show plays its
    // animation again in full.
    if (Anim) Anim->Play(kNumberState, -1, 0);
}

void ScoreEffect::ShowCritical() {
    activated_ = true;
    timer_ = 0;
    if (ScoreText) {
        ScoreText->color = NumberColor;
        ScoreText->text = engine().Get<host::Platform>().localization().Translate("CRITICAL");
    }
    if (Anim) Anim->Play(kCriticalState, -1, 0);
}

void ScoreEffect::Update() {
    if (!activated_) return;
    if (RunPaused() && !IsFromUi) return;
    timer_ += time().deltaTime();
    if (timer_ >= kShowTime) {
        activated_ = false;
        gameObject().SetActive(false);
    }
}

HOST_REGISTER_COMPONENT(ScoreEffect);

}  // namespace game
