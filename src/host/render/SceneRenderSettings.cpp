#include "host/render/SceneRenderSettings.hpp"

#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(SceneRenderSettings);

RenderSettings& SceneRenderSettings::values() {
    if (!values_) values_.emplace(engine());
    return *values_;
}

void SceneRenderSettings::Awake() {
    RenderSettings& live = engine().Get<RenderSettings>();
    const Color tint = live.worldTint;  // a run-time effect, not scene data
    live = values();
    live.worldTint = tint;
}

}  // namespace host
