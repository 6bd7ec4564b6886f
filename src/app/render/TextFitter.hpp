#pragma once
#include "app/render/Painter.hpp"

#include <string_view>

namespace host {
class Text;
}

namespace app {

// How a label is laid out in its rectangle. A text that fits on its lines at its own size
// is drawn so. One that does not shrinks, on the same lines, down to a minimum size
// (kMinShare of its size, never under its MinSize); if it still does not fit it wraps
// between words, at the largest size from its own down to that minimum whose block fits.
// A best-fit text looks for the largest size from MaxSize down to MinSize, wrapped.
// `fits` is false when even the last choice overflows the rectangle.
struct TextLayout {
    float size = 0;  // pixels
    bool wrap = false;
    bool fits = true;
    int lines = 0;
    float width = 0;  // the widest line, pixels
    float height = 0;
};

class TextFitter {
public:
    static constexpr float kMinShare = 0.6f;

    explicit TextFitter(const Painter& painter) : painter_(painter) {}

    // `width` and `height`: the rectangle in pixels; `scale`: pixels per reference unit.
    TextLayout Fit(const host::Text& text, float width, float height, float scale) const;
    // The smallest size, in reference units, a text may shrink to.
    static int MinimumSize(const host::Text& text);

private:
    TextLayout Measure(std::string_view s, float size, bool wrap, float width, float height, float spacing) const;

    const Painter& painter_;
};

}  // namespace app
