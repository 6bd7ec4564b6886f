/*
 * Stores a material's named colours, floats and vectors in three separate lists and reads and
 * writes them by name. The setters update an existing entry or append a new one, while the getters
 * fall back to a zero value and add nothing. The main colour lives in its own field, and GetColor
 * and SetColor redirect its property name there.
 */
#include "host/render/Material.hpp"

#include <algorithm>

namespace host {

namespace {

// A linear search for the exact name, case included. The pointer leads into the vector, so it is
// valid only until the list next grows.
template <class P>
P* FindProperty(std::vector<P>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const P& p) { return p.Name == name; });
    return it == list.end() ? nullptr : &*it;
}

template <class P>
const P* FindProperty(const std::vector<P>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const P& p) { return p.Name == name; });
    return it == list.end() ? nullptr : &*it;
}

template <class P, class V>
void SetProperty(std::vector<P>& list, std::string_view name, V value) {
    // Overwriting in place keeps one entry per name; a repeated name would hide the later entry,
    // since the search stops at the first match.
    if (P* p = FindProperty(list, name)) {
        p->Value = value;
        return;
    }
    // Relies on every property struct declaring Name first and Value second.
    list.push_back(P{std::string(name), value});
}

}  // namespace

void Material::ColorProperty::Bind(Fields& f) {
    f("Name", Name);
    f("Value", Value);
}

void Material::FloatProperty::Bind(Fields& f) {
    f("Name", Name);
    f("Value", Value);
}

void Material::VectorProperty::Bind(Fields& f) {
    f("Name", Name);
    f("Value", Value);
}

// The two built-in names are always present, even when mainTexture is empty. Other names are
// looked for in all three lists, so true does not tell which type the property has.
bool Material::HasProperty(std::string_view property) const {
    return property == kMainColor || property == kMainTexture || FindProperty(colors_, property) ||
           FindProperty(floats_, property) || FindProperty(vectors_, property);
}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    const ColorProperty* p = FindProperty(colors_, property);
    return p ? p->Value : Color::clear();
}

void Material::SetColor(std::string_view property, Color value) {
    // Without this redirect the value would go into colors_, where GetColor never looks for the
    // main colour, and the color field would stay unchanged.
    if (property == kMainColor) {
        color = value;
        return;
    }
    SetProperty(colors_, property, value);
}

// Looks only among the floats: a colour or vector of the same name is a separate property and
// still reads as 0 here.
float Material::GetFloat(std::string_view property) const {
    const FloatProperty* p = FindProperty(floats_, property);
    return p ? p->Value : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) { SetProperty(floats_, property, value); }

glm::vec4 Material::GetVector(std::string_view property) const {
    const VectorProperty* p = FindProperty(vectors_, property);
    return p ? p->Value : glm::vec4(0);
}

void Material::SetVector(std::string_view property, glm::vec4 value) { SetProperty(vectors_, property, value); }

// The main colour and the "Colors" list are bound separately, so the main colour belongs under
// "Color"; GetColor would not see it in the list.
void Material::Bind(Fields& f) {
    f("Name", name);
    f("Color", color);
    f.Asset("MainTexture", "texture", mainTexture);
    f("MainTextureOffset", mainTextureOffset);
    f("MainTextureScale", mainTextureScale);
    f("Colors", colors_);
    f("Floats", floats_);
    f("Vectors", vectors_);
}

}  // namespace host
