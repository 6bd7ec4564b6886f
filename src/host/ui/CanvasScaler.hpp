#pragma once
#include "host/core/Component.hpp"

#include <glm/vec2.hpp>

namespace host {

// Scales a canvas with the screen: the scale factor blends, on a logarithmic scale, between
// matching the reference width (MatchWidthOrHeight 0) and the reference height (1).
class CanvasScaler final : public Component {
public:
    glm::vec2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0;  // 0..1

    // Screen pixels per reference unit for a screen of this size.
    float ScaleFactorFor(glm::vec2 screen) const;

    void Bind(Fields& f) override;
};

}  // namespace host
