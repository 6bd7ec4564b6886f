#include "host/render/RendererRegistry.hpp"

#include "host/core/GameObject.hpp"
#include "host/render/Camera.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/Renderer.hpp"

#include <algorithm>

namespace host {

void RendererRegistry::Add(Renderer& renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end())
        renderers_.push_back(&renderer);
}

void RendererRegistry::Remove(Renderer& renderer) {
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), &renderer), renderers_.end());
}

void RendererRegistry::UpdateVisibility() {
    const std::vector<Camera*>& cameras = engine_.Get<CameraRegistry>().cameras();
    for (Renderer* r : renderers_) {
        int layer = r->gameObject().layer();
        Bounds b = r->bounds();
        r->visible_ = std::any_of(cameras.begin(), cameras.end(),
                                  [&](const Camera* c) { return c->SeesLayer(layer) && c->CanSee(b); });
    }
}

}  // namespace host
