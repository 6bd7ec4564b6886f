/*
 * Creates a scene's objects, links them into the hierarchy, wakes dormant subtrees and finds
 * objects by path. Ownership lies in the flat list owned_, while roots_ and the Transforms'
 * children_ hold plain pointers for the hierarchy. A dormant object is created first, given its
 * components and children, and then passed to Awaken, which runs Awake throughout before
 * activation starts.
 */
#include "host/core/Scene.hpp"

#include "host/core/Engine.hpp"

#include <algorithm>

namespace host {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // A child of a dormant parent is dormant too, so it wakes together with the parent's subtree.
    return Create(std::move(name), parent, parent && parent->gameObject().dormant());
}

GameObject& Scene::CreateDormant(std::string name, Transform* parent) { return Create(std::move(name), parent, true); }

GameObject& Scene::Create(std::string name, Transform* parent, bool dormant) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    go.dormant_ = dormant;
    go.ownerIndex_ = owned_.size();
    // The Transform counts as woken from the start, so Awaken passes over it.
    go.transform_->awoken_ = true;
    owned_.push_back(std::move(owned));
    go.transform_->parent_ = parent;
    if (parent) {
        parent->children_.push_back(go.transform_);
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        roots_.push_back(go.transform_);
    }
    if (!dormant) engine_->RefreshComponent(*go.transform_);
    return go;
}

void Scene::Awaken(GameObject& root) { Awaken(std::vector<GameObject*>{&root}); }

void Scene::Awaken(const std::vector<GameObject*>& roots) {
    // Held as Refs because an Awake may destroy one of the roots.
    std::vector<Ref<GameObject>> alive(roots.begin(), roots.end());
    std::vector<GameObject*> objects;
    auto collect = [&] {
        objects.clear();
        auto walk = [&](auto& self, GameObject& go) -> void {
            objects.push_back(&go);
            for (Transform* c : go.transform().children()) self(self, c->gameObject());
        };
        for (const Ref<GameObject>& r : alive)
            if (r) walk(walk, *r);
    };
    // Awake for every component in the subtrees, shown or hidden. Components and children an
    // Awake adds wake in a further round, still before any OnEnable.
    std::vector<Ref<Component>> waking;
    // Each round walks the subtrees afresh, since an Awake may have added objects or components.
    // The loop ends when a round finds nothing left to wake.
    for (;;) {
        collect();
        waking.clear();
        for (GameObject* go : objects)
            for (auto& c : go->components_)
                if (!c->awoken_ && !c->destroyed_) waking.emplace_back(c.get());
        if (waking.empty()) break;
        // Tested again here, because an earlier Awake in this round may have destroyed or already
        // woken this component.
        for (auto& c : waking)
            if (Component* comp = c.get(); comp && !comp->destroyed_ && !comp->awoken_) {
                comp->awoken_ = true;
                comp->Awake();
            }
    }
    // ...then OnEnable for the shown ones.
    collect();
    // Cleared only after the last round, so a component added to one of these objects during
    // waking waits for the next round and does not wake inside AddComponent.
    for (GameObject* go : objects) go->dormant_ = false;
    for (const Ref<GameObject>& r : alive)
        if (r) engine_->RefreshActivation(*r);
}

GameObject* Scene::Find(std::string_view path, bool includeHidden) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Ship/Gun" splits into the root name "Ship" and the rest "Gun", which the root's Transform
    // looks up. One leading slash makes no difference.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->gameObject().name() != first) continue;
        Transform* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        // Several roots may share a name, so a miss or a hidden match moves on to the next root.
        if (!found) continue;
        if (!includeHidden && !found->gameObject().activeInHierarchy()) continue;
        return &found->gameObject();
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Disown(GameObject& go) {
    std::size_t i = go.ownerIndex_;
    std::unique_ptr<GameObject> owned = std::move(owned_[i]);
    // The last object fills the gap, which avoids shifting the list. Taking slot 1 of 5 moves the
    // object in slot 4 to slot 1 and sets its ownerIndex_ to 1. The order of owned_ is therefore
    // not the order of creation.
    if (i + 1 != owned_.size()) {
        owned_[i] = std::move(owned_.back());
        owned_[i]->ownerIndex_ = i;
    }
    owned_.pop_back();
    return owned;
}

void Destroy(GameObject& go) { go.scene().engine().QueueDestroy(go); }
void Destroy(Component& component) { component.engine().QueueDestroy(component); }
void DestroyImmediate(GameObject& go) { go.scene().engine().DestroyNow(go); }
void DestroyImmediate(Component& component) { component.engine().DestroyNow(component); }

}  // namespace host
