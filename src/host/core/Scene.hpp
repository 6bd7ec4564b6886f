#pragma once
#include "host/core/GameObject.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Engine;

// Owns its GameObjects. Roots are kept in order; finds walk the hierarchy depth first.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A live object: components added to it wake at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object still being built (loader, spawn): its components wait for Awaken, and so do
    // objects created under it.
    GameObject& CreateDormant(std::string name, Transform* parent = nullptr);
    // Wakes a dormant subtree: Awake for every component in it, shown or hidden, then
    // OnEnable for those that are shown.
    void Awaken(GameObject& root);
    // Wakes several dormant subtrees together: Awake for all of them before OnEnable for any.
    // The objects stay dormant while they wake, so they read as they were built (shown or
    // hidden) and an object hidden in an Awake gets no OnEnable.
    void Awaken(const std::vector<GameObject*>& roots);

    // By path of names from a root: "Canvas/IngameLayout/ScoreText".
    GameObject* Find(std::string_view path, bool includeHidden = false) const;

    template <class T>
    T* FindObjectOfType(bool includeHidden = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeHidden = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeHidden = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeHidden);
        return out;
    }

    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const { return owned_.size(); }

private:
    friend class Engine;
    friend class Transform;
    GameObject& Create(std::string name, Transform* parent, bool dormant);
    std::unique_ptr<GameObject> Disown(GameObject& go);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<Transform*> roots_;
    std::vector<std::unique_ptr<GameObject>> owned_;
};

// Destroy at the end of the frame, or at once.
void Destroy(GameObject& go);
void Destroy(Component& component);
void DestroyImmediate(GameObject& go);
void DestroyImmediate(Component& component);

template <class T>
T* Scene::FindObjectOfType(bool includeHidden) const {
    for (Transform* root : roots_)
        if (T* found = root->gameObject().GetComponentInChildren<T>(includeHidden)) return found;
    return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeHidden) const {
    for (Transform* root : roots_) root->gameObject().GetComponentsInChildren(out, includeHidden);
}

}  // namespace host
