#include "host/render/RendererRegistry.hpp"

#include "host/core/GameObject.hpp"
#include "host/render/Camera.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/Renderer.hpp"

#include <algorithm>

namespace host {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
}  // namespace

RendererRegistry::RendererRegistry(Engine& engine) : cameras_(engine.Get<CameraRegistry>()) {}

void RendererRegistry::Add(Renderer& renderer) { AddOnce(renderers_, renderer); }
void RendererRegistry::Remove(Renderer& renderer) { RemoveFrom(renderers_, renderer); }
void RendererRegistry::Add(ParticleSystem& system) { AddOnce(particleSystems_, system); }
void RendererRegistry::Remove(ParticleSystem& system) { RemoveFrom(particleSystems_, system); }
void RendererRegistry::Add(TextMesh& text) { AddOnce(textMeshes_, text); }
void RendererRegistry::Remove(TextMesh& text) { RemoveFrom(textMeshes_, text); }

void RendererRegistry::UpdateVisibility() {
    const std::vector<Camera*>& cameras = cameras_.cameras();
    volumes_.clear();
    for (const Camera* c : cameras) volumes_.push_back(c->viewVolume());
    for (Renderer* r : renderers_) {
        int layer = r->gameObject().layer();
        Bounds b = r->bounds();
        bool seen = false;
        for (std::size_t i = 0; i < cameras.size() && !seen; ++i)
            seen = cameras[i]->SeesLayer(layer) && volumes_[i].CanSee(b);
        r->visible_ = seen;
    }
}

}  // namespace host
