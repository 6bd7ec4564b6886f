/*
 * Binds an image's settings to named scene fields: Graphic's own first, then the sprite as an
 * asset reference, the rest as plain values.
 */
#include "host/ui/Image.hpp"

#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(Image);

void Image::Bind(Fields& f) {
    Graphic::Bind(f);
    f.Asset("Sprite", "sprite", Sprite);
    f("Type", ImageType);
    f("FillMethod", Method);
    f("FillOrigin", FillOrigin);
    f("FillAmount", FillAmount);
    f("FillClockwise", FillClockwise);
    f("PreserveAspect", PreserveAspect);
}

}  // namespace host
