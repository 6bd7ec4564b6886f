#pragma once
#include "host/core/AlphaTarget.hpp"
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace host {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a colour, and whether it takes pointer events. A plain
// Graphic draws nothing and serves as an invisible hit area. Shown and enabled graphics
// with RaycastTarget set are what the event system hits, in draw order.
//
// The drawn opacity is color.a times the cross-fade alpha, which CrossFadeAlpha animates
// (animation tracks and fades through AlphaTarget drive color.a).
class Graphic : public Behaviour, public AlphaTarget {
public:
    Color color = Color::white();
    bool RaycastTarget = true;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    // Fades the cross-fade alpha from its current value to alpha over duration seconds of
    // frame time (unscaled time when ignoreTimeScale). A new fade replaces a running one;
    // the first step advances by one frame at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    Color drawColor() const { return Color{color.r, color.g, color.b, color.a * crossFadeAlpha_}; }

    RectTransform& rectTransform() const { return *rectTransform_; }
    Canvas* canvas() const;  // the nearest canvas at or above it

    void Bind(Fields& f) override;
    void Awake() override;

private:
    Sequence Fade(float from, float to, float duration, bool ignoreTimeScale);

    RectTransform* rectTransform_ = nullptr;
    SequenceHandle fade_;
    float crossFadeAlpha_ = 1;
};

}  // namespace host
