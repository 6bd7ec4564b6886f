#pragma once
#include <string>
#include <utility>
#include <vector>

namespace host {

class Component;
class GameObject;
class Transform;

// Copies a live object and its children, dormant, into the object's scene: names, tags,
// layers, shown flags, local placement, and every registered component with its designer
// fields (what its Bind names) and its enabled flag. Fields that are not bound keep their
// constructor values. A reference to something inside the copied subtree points at the
// matching part of the copy; a reference outside it is kept as it is.
class ObjectCopier {
public:
    explicit ObjectCopier(std::vector<std::string>& errors) : errors_(errors) {}

    GameObject& Copy(GameObject& original, Transform* parent);

private:
    GameObject& CopyHierarchy(GameObject& source, Transform* parent);
    GameObject* Mapped(GameObject* target) const;

    std::vector<std::string>& errors_;
    std::vector<std::pair<GameObject*, GameObject*>> objects_;       // original, copy
    std::vector<std::pair<Component*, Component*>> components_;  // original, copy
};

}  // namespace host
