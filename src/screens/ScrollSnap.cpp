/*
 * Works out where a horizontal strip must scroll to centre an item and which item is closest to
 * the centre. Both answers rest on OffsetFromMiddle, which converts an item's world centre into
 * the view's local space.
 */
#include "screens/ScrollSnap.hpp"

#include "host/core/GameObject.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"

#include <cmath>
#include <limits>

namespace game {

namespace {

// Corners 0 and 2 are opposite each other, so their average is the centre: (0, 0) and (4, 2) give
// (2, 1).
glm::vec2 WorldCentre(const host::RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// The item's centre in the view's space, measured from the view's centre.
bool OffsetFromMiddle(const host::RectTransform& view, const host::RectTransform& item, glm::vec2& offset) {
    glm::vec2 local;
    if (!view.ScreenToLocal(WorldCentre(item), local)) return false;
    offset = local - view.rect().center();
    return true;
}

}  // namespace

const host::RectTransform* ScrollSnap::View(const host::ScrollRect& scroller) {
    if (scroller.Viewport) return scroller.Viewport;
    return scroller.gameObject().GetComponent<host::RectTransform>();
}

glm::vec2 ScrollSnap::TargetFor(const host::ScrollRect& scroller, const host::RectTransform& item) {
    const host::RectTransform* view = View(scroller);
    if (!scroller.Content) return glm::vec2(0);
    glm::vec2 position = scroller.Content->anchoredPosition();
    glm::vec2 offset;
    if (!view || !OffsetFromMiddle(*view, item, offset)) return position;
    // The content moves against the offset: an item 150 right of the middle with the content at
    // -200 gives -350.
    position.x -= offset.x;
    return position;
}

int ScrollSnap::Nearest(const host::ScrollRect& scroller, std::span<host::RectTransform* const> items) {
    const host::RectTransform* view = View(scroller);
    if (!view) return -1;
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < items.size(); ++i) {
        glm::vec2 offset;
        // Empty slots and items that can't be converted are skipped, but the result still counts
        // them, so it indexes the caller's span directly.
        if (!items[i] || !OffsetFromMiddle(*view, *items[i], offset)) continue;
        // Strictly less keeps the earlier item on a tie: offsets -120, 30 and -30 give index 1.
        if (std::abs(offset.x) < bestDistance) {
            bestDistance = std::abs(offset.x);
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace game
