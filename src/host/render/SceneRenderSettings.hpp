#pragma once
#include "host/core/Component.hpp"
#include "host/render/RenderSettings.hpp"

#include <optional>

namespace host {

// A scene's lighting, fog and sky, as scene data: the fields of RenderSettings (see its
// Bind), written to the engine's RenderSettings when the object wakes.
class SceneRenderSettings final : public Component {
public:
    void Bind(Fields& f) override { values().Bind(f); }
    void Awake() override;

    RenderSettings& values();

private:
    std::optional<RenderSettings> values_;
};

}  // namespace host
