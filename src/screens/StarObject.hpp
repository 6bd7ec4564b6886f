#pragma once
#include "host/core/Behaviour.hpp"
#include "levels/LineType.hpp"

namespace host {
class TextMesh;
}

namespace game {

// The label on a distance line in the level: best distance, level complete, the next boss or
// a new plane. A line comes in at the top of the screen, under the level's top bar (score,
// coins, the distance meter); while there its label is hidden, and it fades in as the line
// comes down out of the bar, so it never reads as part of the bar's own text.
class StarObject : public host::Behaviour {
public:
    // Heights of the main camera's view (0 bottom, 1 top): above kHiddenAbove the label is
    // hidden; it is fully shown from kShownBelow down. The bar ends at 0.81-0.84 of the height
    // at every phone and tablet shape.
    static constexpr float kHiddenAbove = 0.8f;
    static constexpr float kShownBelow = 0.74f;

    LineType Type = LineType::Best;
    host::TextMesh* LineText = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;

private:
    float shownAlpha_ = 1;
};

}  // namespace game
