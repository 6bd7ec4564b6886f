#pragma once
#include "host/core/Fields.hpp"

#include <string>

namespace host {

class GameObject;
class Scene;
class Transform;

// A designer field naming a template (bound as an asset of kind "template"):
//   host::TemplateRef PausePopupTemplate;   f("PausePopupTemplate", PausePopupTemplate);
//   host::Spawn(PausePopupTemplate, transform());
struct TemplateRef {
    std::string name;  // empty: none

    explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldTraits<TemplateRef> {
    static void Bind(Fields& f, std::string_view name, TemplateRef& v) { f.Asset(name, "template", v.name); }
};

// A fresh copy of the template as the last child of parent, placed by the template's own
// local Position, Rotation and Scale. Every behaviour in it gets Awake before this returns,
// then OnEnable for those shown. Null (and a log line) when the template is unknown.
GameObject* Spawn(const TemplateRef& t, Transform& parent);
// The same as a new root of scene.
GameObject* Spawn(const TemplateRef& t, Scene& scene);

}  // namespace host
