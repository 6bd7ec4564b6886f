/*
 * Registers the text label as a component and binds its data fields by name, after those Graphic
 * binds.
 */
#include "host/ui/Text.hpp"

#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(Text);

void Text::Bind(Fields& f) {
    Graphic::Bind(f);
    f("Text", text_);
    f("FontSize", FontSize);
    f("Alignment", Align);
    f("BestFit", BestFit);
    f("MinSize", MinSize);
    f("MaxSize", MaxSize);
    f("Bold", Bold);
    f("LineSpacing", LineSpacing);
}

}  // namespace host
