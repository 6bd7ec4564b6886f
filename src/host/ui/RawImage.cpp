/*
 * Binds Graphic's fields, then the texture by name and its UV window.
 */
#include "host/ui/RawImage.hpp"

#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(RawImage);

void RawImage::Bind(Fields& f) {
    Graphic::Bind(f);
    f.Asset("Texture", "texture", Texture);
    f("UvRect", UvRect);
}

}  // namespace host
