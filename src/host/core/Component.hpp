#pragma once
#include "host/core/Fields.hpp"
#include "host/core/Object.hpp"

#include <string>
#include <vector>

namespace host {

class Engine;
class GameObject;
class Scene;
class Transform;

// A part attached to a GameObject, which owns it. Lifecycle callbacks are called by the
// engine: Awake once when the object goes live, OnEnable/OnDisable as the component becomes
// active-and-enabled or stops being so, OnDestroy once when it is destroyed.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const { return *engine_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a shown object (every ancestor shown), and not destroyed.
    bool isActiveAndEnabled() const { return active_; }

    // Designer fields, for the scene loader and the validator.
    virtual void Bind(Fields& f) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeHidden = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    Engine* engine_ = nullptr;  // cached: behaviours reach the clock every frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;  // OnEnable called and not yet OnDisable
    bool destroyed_ = false;
};

}  // namespace host
