#pragma once
#include "host/core/Engine.hpp"

#include <vector>

namespace host {

class Renderer;

// The renderers that are enabled on shown objects, for the drawing code to walk. Before
// anything is drawn each frame it refreshes every renderer's visible flag against the
// enabled cameras.
class RendererRegistry : public EngineModule {
public:
    explicit RendererRegistry(Engine& engine) : engine_(engine) {}

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    // In the order they were enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    void UpdateVisibility();
    void Draw() override { UpdateVisibility(); }
    int order() const override { return -100; }  // before the drawing itself

private:
    Engine& engine_;
    std::vector<Renderer*> renderers_;
};

}  // namespace host
