/*
 * Builds a game object around its Transform, attaches further components, and passes visibility
 * changes on to the engine.
 */
#include "host/core/GameObject.hpp"

#include "host/core/Behaviour.hpp"
#include "host/core/Engine.hpp"

namespace host {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->engine_ = &scene.engine();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->engine().RefreshActivation(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::uint32_t callbacks) {
    Component& c = *component;
    c.gameObject_ = this;
    c.engine_ = &scene_->engine();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) detail::SetCallbacks(*b, callbacks);
    components_.push_back(std::move(component));
    // A dormant object leaves Awake to Scene::Awaken, which picks components whose awoken_ is
    // still false. The flag is set before the call so that nothing run from inside Awake can wake
    // the same component again.
    if (!dormant_) {
        c.awoken_ = true;
        c.Awake();
        if (c.alive() && !c.destroyed_) scene_->engine().RefreshComponent(c);
    }
    return c;
}

}  // namespace host
