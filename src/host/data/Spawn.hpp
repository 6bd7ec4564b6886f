#pragma once
// Fresh copies of templates and of live objects. Every behaviour in a copy gets Awake before
// Spawn returns, shown or hidden, then OnEnable for those shown; so the caller can set the
// copy up at once. A copy is placed under its parent by its own local Position, Rotation and
// Scale, as the parent's last child.
#include "host/data/TemplateRef.hpp"

namespace host {

class GameObject;
class Scene;
class Transform;

// A copy of a template (content/templates). Null, with a log line, when the template is unknown.
GameObject* Spawn(const TemplateRef& t, Transform& parent);
GameObject* Spawn(const TemplateRef& t, Scene& scene);  // as a new root of scene

// A copy of a live object and its children, in the original's scene, under parent (a root
// when null). Copies designer fields (what each component's Bind names), enabled flags,
// names, tags, layers, shown flags and local placement; references into the copied subtree
// point into the copy, others are kept.
GameObject& Spawn(GameObject& original, Transform* parent);

}  // namespace host
