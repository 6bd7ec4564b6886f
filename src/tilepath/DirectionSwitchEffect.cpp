#include "tilepath/DirectionSwitchEffect.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/Renderer.hpp"

namespace game {

void DirectionSwitchEffect::Bind(host::Fields& f) {
    f("PlayerRenderer", PlayerRenderer);
    f("TargetColor", TargetColor);
    f("DropColor", DropColor);
    f("LerpSpeed", LerpSpeed);
    f("audioS", audioS);
}

void DirectionSwitchEffect::Start() {
    if (!setUp_) Setup();
}

void DirectionSwitchEffect::Setup() {
    setUp_ = true;
    mat_ = PlayerRenderer ? PlayerRenderer->material() : nullptr;
    EnableColorEffect = mat_ && mat_->HasProperty(EMISSION);
    const host::Color emission = mat_ ? mat_->GetColor(EMISSION) : host::Color{0, 0, 0, 0};
    startColor_ = finalColor_ = lerpToColor_ = emission;
}

void DirectionSwitchEffect::Update() {
    if (!EnableColorEffect || !mat_ || timer_ >= 1) return;
    // An exponential approach: each frame closes the same share of what is left.
    timer_ = time().deltaTime() * lerpingSpeed_;
    finalColor_ = host::math::Lerp(finalColor_, lerpToColor_, timer_);
    mat_->SetColor(EMISSION, finalColor_);
}

void DirectionSwitchEffect::Swap(bool playAudio) {
    lerpingSpeed_ = LerpSpeed;
    timer_ = 0;
    const bool wasChanging = changing_;
    changing_ = !changing_;
    lerpToColor_ = wasChanging ? startColor_ : TargetColor;
    if (playAudio && audioS) {
        const std::string& clip = wasChanging ? RightSound : LeftSound;
        if (!clip.empty()) audioS->PlayOneShot(clip);
    }
}

void DirectionSwitchEffect::Drop() {
    timer_ = 0;
    lerpToColor_ = DropColor;
    lerpingSpeed_ = LerpSpeed * kDropLerpFactor;
}

void DirectionSwitchEffect::Reset() {
    changing_ = false;
    lerpingSpeed_ = LerpSpeed;
    timer_ = 0;
    finalColor_ = lerpToColor_ = startColor_;
    if (EnableColorEffect && mat_) mat_->SetColor(EMISSION, finalColor_);
}

HOST_REGISTER_COMPONENT(DirectionSwitchEffect);

}  // namespace game
