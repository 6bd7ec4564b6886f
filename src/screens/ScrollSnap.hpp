#pragma once
#include <glm/vec2.hpp>

#include <span>

namespace host {
class RectTransform;
class ScrollRect;
}  // namespace host

namespace game {

// What the level map and the hangar share about their horizontal strips: where the content
// must go to bring an item to the middle of the view, and which item is nearest that middle.
struct ScrollSnap {
    // The content position that puts the item's centre at the view's centre; the vertical
    // position stays where it is. The content's own position when anything is missing.
    static glm::vec2 TargetFor(const host::ScrollRect& scroller, const host::RectTransform& item);
    // The item whose centre is nearest the view's centre across the strip (the first wins
    // ties); -1 for none.
    static int Nearest(const host::ScrollRect& scroller, std::span<host::RectTransform* const> items);
    // The view's rectangle, the scroller's own when no viewport is set.
    static const host::RectTransform* View(const host::ScrollRect& scroller);
};

}  // namespace game
