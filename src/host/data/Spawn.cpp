/*
 * Turns template names and live objects into new scene objects: templates go through Content, live
 * objects through ObjectCopier.
 */
#include "host/data/Spawn.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/ObjectCopier.hpp"

namespace host {

GameObject* Spawn(const TemplateRef& t, Transform& parent) {
    Scene& scene = parent.gameObject().scene();
    return scene.engine().Get<Content>().Spawn(t.name, scene, &parent);
}

GameObject* Spawn(const TemplateRef& t, Scene& scene) {
    return scene.engine().Get<Content>().Spawn(t.name, scene, nullptr);
}

GameObject& Spawn(GameObject& original, Transform* parent) {
    std::vector<std::string> errors;
    GameObject& copy = ObjectCopier(errors).Copy(original, parent);
    Scene& scene = copy.scene();
    for (const std::string& e : errors) scene.engine().log().Write(host::LogLevel::Error, e);
    // Waking comes last, once the whole subtree is copied; copy errors are logged but do not stop
    // it.
    scene.Awaken(copy);
    return copy;
}

}  // namespace host
