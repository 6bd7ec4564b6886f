/*
 * Holds an object's state and owns its components, and answers searches by type on the object, up
 * its parents or down its children. Both ways of adding a component end in the non-template
 * AddComponent, which sets the owner and engine and then wakes the component unless the object is
 * dormant. Searches follow the Transform links and test types with dynamic_cast, so a base class
 * finds its derived components. The Component search templates are defined here too, because they
 * need the complete GameObject.
 */
#pragma once
#include "host/core/Component.hpp"
#include "host/core/Transform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

class Behaviour;
class Scene;

namespace detail {
template <class T>
constexpr std::uint32_t CallbacksOf();
void SetCallbacks(Behaviour& b, std::uint32_t mask);
}  // namespace detail

// A thing in a scene: a name, tag and layer, shown or hidden, one Transform, and the
// components it owns. Created and destroyed through its Scene.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Still being built (by the loader or a spawn): components wait for Scene::Awaken.
    bool dormant() const { return dormant_; }
    // Destroy has been asked for; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds an already constructed component (the scene loader's path for registered types).
    Component& AddComponent(std::unique_ptr<Component> component, std::uint32_t callbacks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInParent(bool includeHidden = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeHidden);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    // These classes write the private state directly: Scene::Create, for one, fills in dormant_,
    // ownerIndex_ and activeInHierarchy_ after construction.
    friend class Engine;
    friend class Scene;
    friend class Transform;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Scene::Create copies this from the parent, so a new child of a hidden object starts hidden
    // although its activeSelf_ is true.
    bool activeInHierarchy_ = true;
    bool dormant_ = false;
    bool destroying_ = false;
    bool dying_ = false;  // being torn down right now
    std::size_t ownerIndex_ = 0;  // slot in the scene's ownership list
    // Points at the Transform owned by components_, where the constructor puts it first; it is not
    // a second owner.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---------------------------------------------------------------------------------------

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, because ownership passes to components_ while the caller still gets
    // the concrete type back.
    T& ref = *owned;
    std::uint32_t mask = 0;
    // Types that are not a Behaviour keep mask 0, and CallbacksOf is not instantiated for them.
    if constexpr (std::is_base_of_v<Behaviour, T>) mask = detail::CallbacksOf<T>();
    // T cannot be deduced from these arguments, so the call picks the non-template overload and
    // does not recurse.
    AddComponent(std::move(owned), mask);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    // Every object has its one Transform at hand, so this case needs no search or cast.
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        // The first match in stored order wins. Components marked destroyed are passed over even
        // while they are still in the list.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
}

// Appends to out without clearing it, which lets GetComponentsInChildren gather a whole subtree
// into one vector.
template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeHidden) const {
    // The search starts at this object itself, then climbs to the root.
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        // A hidden object is skipped but does not end the climb: from a hidden gun under a shown
        // ship, the ship is still searched.
        if (!includeHidden && !go.activeInHierarchy()) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeHidden) const {
    // Hiding an object hides what is below it, so the whole branch can be dropped here.
    if (!includeHidden && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    // Depth first: with children B and C, everything under B is searched before C.
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeHidden)) return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) child->gameObject().GetComponentsInChildren(out, includeHidden);
}

// These forwards rely on gameObject_, which AddComponent sets after the component is constructed,
// so a component's constructor must not call them.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeHidden) const {
    return gameObject_->GetComponentInParent<T>(includeHidden);
}
template <class T>
T* Component::GetComponentInChildren(bool includeHidden) const {
    return gameObject_->GetComponentInChildren<T>(includeHidden);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeHidden) const {
    return gameObject_->GetComponentsInChildren<T>(includeHidden);
}

namespace detail {
// The field must really be a T*, since the cast back is unchecked. The bindings in Fields.hpp pass
// a local pointer and copy it only on success, so a failed lookup leaves the bound field as it
// was.
template <class T>
bool AssignReference(void* field, GameObject* target) {
    T*& out = *static_cast<T**>(field);
    // No target is a valid assignment: it clears the reference and reports success.
    if (!target) {
        out = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        out = target;
        return true;
    } else {
        out = target->GetComponent<T>();
        return out != nullptr;
    }
}
}  // namespace detail

}  // namespace host
