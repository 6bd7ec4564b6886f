#include "host/render/TextMesh.hpp"

#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(TextMesh);

float TextMesh::lineHeight() const {
    int size = fontSize > 0 ? fontSize : kDefaultFontSize;
    return static_cast<float>(size) * characterSize * kUnitsPerFontSize;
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
