#pragma once
#include "host/core/Fields.hpp"

#include <string>

namespace host {

// A designer field naming a template (bound as an asset of kind "template"):
//   host::TemplateRef PausePopupTemplate;   f("PausePopupTemplate", PausePopupTemplate);
//   host::Spawn(PausePopupTemplate, transform());   (host/data/Spawn.hpp)
struct TemplateRef {
    std::string name;  // empty: none

    explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldTraits<TemplateRef> {
    static void Bind(Fields& f, std::string_view name, TemplateRef& v) { f.Asset(name, "template", v.name); }
};

}  // namespace host
