#include "decor/KeepLocalScale.hpp"

#include "host/core/Registry.hpp"
#include "run/RunFlags.hpp"

namespace game {

void KeepLocalScale::Start() { scale = transform().localScale(); }

void KeepLocalScale::LateUpdate() {
    if (RunPaused()) return;
    const host::Transform* parent = transform().parent();
    if (!parent) return;
    const glm::vec3 p = parent->localScale();
    // A parent shrunk to nothing on an axis leaves that axis as it is.
    glm::vec3 s = transform().localScale();
    for (int i = 0; i < 3; ++i)
        if (p[i] != 0) s[i] = scale[i] / p[i];
    transform().SetLocalScale(s);
}

HOST_REGISTER_COMPONENT(KeepLocalScale);

}  // namespace game
