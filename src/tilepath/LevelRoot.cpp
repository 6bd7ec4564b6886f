#include "tilepath/LevelRoot.hpp"

#include "host/core/Registry.hpp"

namespace game {

void LevelRoot::Bind(host::Fields& f) {
    f("IsTemplate", IsTemplate);
    f("Width", Width);
    f("Height", Height);
    f("LeftLimit", LeftLimit);
    f("RightLimit", RightLimit);
    f("CamLeftLimit", CamLeftLimit);
    f("CamRightLimit", CamRightLimit);
}

void LevelRoot::CalculateLimits() {
    const float width = static_cast<float>(Width);
    LeftLimit = -20;
    RightLimit = 4 * width - 4 - 20;
    CamLeftLimit = -6;
    CamRightLimit = 4 * width - 38;
    if (Width <= 7) CamLeftLimit = (8 - width) * -0.5f * 4 - 6;
}

HOST_REGISTER_COMPONENT(LevelRoot);

}  // namespace game
