/*
 * Picks a caption by line type when the object wakes, then fades it by its height in the main
 * camera's view. The authored alpha is kept once in Awake and scaled afresh in each LateUpdate, so
 * the fade doesn't compound from frame to frame.
 */
#include "screens/StarObject.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Transform.hpp"
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "host/render/TextMesh.hpp"
#include "persistence/SaveGame.hpp"
#include "run/Localize.hpp"

#include <fmt/format.h>

namespace game {

void StarObject::Bind(host::Fields& f) {
    f("Type", Type);
    f("LineText", LineText);
}

void StarObject::Awake() {
    if (!LineText) return;
    shownAlpha_ = LineText->color.a;
    host::Engine& e = engine();
    switch (Type) {
        case LineType::Best: LineText->text = Localize::Translate(e, "BEST DISTANCE"); break;
        case LineType::Checkpoint: LineText->text = Localize::Translate(e, "LEVEL COMPLETE"); break;
        case LineType::Boss: {
            // A stored count of 2 gives the caption number 3; without a save it is 1.
            const int boss = SaveGame::Instance ? SaveGame::Instance->BossCounter + 1 : 1;
            LineText->text = fmt::format("{} {}", Localize::Translate(e, "BOSS"), boss);
            break;
        }
        case LineType::Plane: LineText->text = Localize::Translate(e, "NEW PLANE!"); break;
    }
}

void StarObject::LateUpdate() {
    if (!LineText) return;
    const host::Camera* camera = host::Camera::Main(engine());
    if (!camera) return;
    const glm::vec3 at = camera->WorldToViewportPoint(LineText->transform().position());
    // At height 0.77 this is (0.8 - 0.77) / 0.06 = 0.5, half the kept alpha. A z of zero or less
    // skips the height test.
    const float shown = at.z > 0 ? host::math::Clamp01((kHiddenAbove - at.y) / (kHiddenAbove - kShownBelow)) : 1;
    LineText->color.a = shownAlpha_ * shown;
}

HOST_REGISTER_COMPONENT(StarObject);

}  // namespace game
