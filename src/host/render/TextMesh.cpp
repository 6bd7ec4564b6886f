#include "host/render/TextMesh.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"
#include "host/render/RendererRegistry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(TextMesh);

float TextMesh::lineHeight() const {
    int size = fontSize > 0 ? fontSize : kDefaultFontSize;
    return static_cast<float>(size) * characterSize * kUnitsPerFontSize;
}

void TextMesh::OnEnable() { engine().Get<RendererRegistry>().Add(*this); }

void TextMesh::OnDisable() {
    if (auto* registry = engine().Find<RendererRegistry>()) registry->Remove(*this);
}

void TextMesh::Bind(Fields& f) {
    f("Text", text);
    f.Asset("Font", "font", font);
    f("Color", color);
    f("CharacterSize", characterSize);
    f("FontSize", fontSize);
    f("LineSpacing", lineSpacing);
    f("Anchor", anchor);
    f("Alignment", alignment);
}

}  // namespace host
