/*
 * Places a copy of a named template in a scene by handing its name to the Content of that scene's
 * engine.
 */
#include "host/data/TemplateRef.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"

namespace host {

GameObject* Spawn(const TemplateRef& t, Transform& parent) {
    Scene& scene = parent.gameObject().scene();
    return scene.engine().Get<Content>().Spawn(t.name, scene, &parent);
}

GameObject* Spawn(const TemplateRef& t, Scene& scene) {
    return scene.engine().Get<Content>().Spawn(t.name, scene, nullptr);
}

}  // namespace host
