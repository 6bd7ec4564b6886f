#pragma once
#include "host/core/Engine.hpp"
#include "host/render/Camera.hpp"

#include <vector>

namespace host {

class CameraRegistry;
class ParticleSystem;
class Renderer;
class TextMesh;

// What the drawing code walks: the renderers, particle systems and text meshes that are
// enabled on shown objects, each list in the order they were enabled. Before anything is
// drawn each frame it refreshes every renderer's visible flag against the enabled cameras.
class RendererRegistry : public EngineModule {
public:
    // Takes the camera registry now: modules must not be created while the engine walks
    // its modules in a phase.
    explicit RendererRegistry(Engine& engine);

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(TextMesh& text);
    void Remove(TextMesh& text);

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<TextMesh*>& textMeshes() const { return textMeshes_; }

    void UpdateVisibility();
    void Draw() override { UpdateVisibility(); }
    int order() const override { return -100; }  // before the drawing itself

private:
    CameraRegistry& cameras_;
    std::vector<Camera::ViewVolume> volumes_;  // the cameras' of this frame, by camera
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TextMesh*> textMeshes_;
};

}  // namespace host
