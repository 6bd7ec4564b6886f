/*
 * Picks a label's font size and wrapping by trial: each candidate is measured with the painter,
 * and the first that fits the rectangle wins. Sizes step down by whole reference units and are
 * scaled to pixels only for measuring. When nothing fits, the smallest wrapped attempt comes back
 * with fits false, so the caller still has a layout to draw.
 */
#include "app/render/TextFitter.hpp"

#include "host/ui/Text.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Half a pixel of slack, so a text measured exactly at its rectangle's width still fits.
constexpr float kSlack = 0.5f;
}  // namespace

int TextFitter::MinimumSize(const host::Text& text) {
    // Rounded up, so the share is never undercut: size 14 gives 8.4, hence 9, and a MinSize of 10
    // raises that to 10.
    return std::max(text.MinSize, static_cast<int>(std::ceil(static_cast<float>(text.FontSize) * kMinShare)));
}

TextLayout TextFitter::Measure(std::string_view s, float size, bool wrap, float width, float height,
                               float spacing) const {
    TextLayout out;
    out.size = size;
    out.wrap = wrap;
    out.lines = painter_.CountLines(s, size, width, wrap, &out.width);
    out.height = painter_.BlockHeight(out.lines, size, spacing);
    out.fits = out.width <= width + kSlack && out.height <= height + kSlack;
    return out;
}

TextLayout TextFitter::Fit(const host::Text& text, float width, float height, float scale) const {
    const std::string& s = text.text();
    const float spacing = text.LineSpacing;
    if (s.empty()) return Measure(s, static_cast<float>(text.FontSize) * scale, false, width, height, spacing);

    if (text.BestFit) {
        // With MaxSize below MinSize, MinSize itself is still tried, so last is measured at least
        // once.
        const int largest = std::max(text.MinSize, text.MaxSize);
        TextLayout last;
        for (int size = largest; size >= text.MinSize; --size) {
            last = Measure(s, static_cast<float>(size) * scale, true, width, height, spacing);
            if (last.fits) break;
        }
        return last;
    }

    const int own = std::max(1, text.FontSize);
    // Capped at the text's own size: FontSize 10 with MinSize 12 gives 10, where 12 would leave
    // both loops without a pass.
    const int smallest = std::min(own, MinimumSize(text));
    // On its own lines: at its size, else shrunk.
    for (int size = own; size >= smallest; --size) {
        TextLayout layout = Measure(s, static_cast<float>(size) * scale, false, width, height, spacing);
        if (layout.fits) return layout;
    }
    // Wrapped between words.
    TextLayout last;
    for (int size = own; size >= smallest; --size) {
        last = Measure(s, static_cast<float>(size) * scale, true, width, height, spacing);
        if (last.fits) break;
    }
    return last;
}

}  // namespace app
