#pragma once
#include "host/core/Component.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace host {

class Canvas;

// An axis-aligned rectangle: min corner and size.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle of an interface element, placed against its parent's rectangle.
//
// The anchors (anchorMin, anchorMax) are fractions of the parent rectangle; the element's
// size is the anchor span plus sizeDelta; anchoredPosition is the offset of the pivot from
// the anchor point the pivot blends between. The object's Transform stays the truth for
// its position: anchoredPosition is read from and written to the Transform's local
// position, so moving the Transform moves the element, and the Transform's scale and
// rotation apply to it (a pop-up at scale 0 has no area). When a rectangle changes size,
// its children keep their anchored positions.
//
// Scene data may give the anchors by a preset name instead, with shorter names for the
// two pairs: {"type": "RectTransform", "Anchor": "top-left", "Pos": [x, y], "Size": [w, h]}.
// The preset sets both anchors and the pivot (the pivot sits where the anchor does; "Pivot"
// still overrides it); "Pos" is anchoredPosition and "Size" is sizeDelta. "custom", the
// value a copy carries, leaves the anchors as AnchorMin and AnchorMax give them.
//
// A root canvas's rectangle is the screen in reference units (see Canvas); its fields are
// driven by the canvas. Without a parent rectangle an element is placed against an empty
// rectangle at its parent's origin.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 offsetMin() const;  // lower left corner relative to the lower left anchor
    glm::vec2 offsetMax() const;  // upper right corner relative to the upper right anchor

    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // In the element's own space: origin at the pivot, before the Transform's scale.
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    // The parent's rectangle in the parent's own space.
    Rect parentRect() const;
    // The rectangle it has inside a parent rectangle of this size (what rect() is, without
    // walking up to the parent; for passes that go down the tree).
    Rect RectIn(const Rect& parent) const;

    // Interface world space is screen pixels (see Canvas). Returns false when the element
    // is flattened (a zero scale), leaving local untouched.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // Corners in world space (screen pixels for a canvas): lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    bool isCanvasRoot() const;

    void Bind(Fields& f) override;
    void Awake() override;

private:
    friend class Canvas;
    glm::vec2 AnchorReference(const Rect& parent) const;
    glm::vec2 SizeIn(const Rect& parent) const;
    void PlaceAt(glm::vec2 anchoredPosition, const Rect& parent);
    // Keeps the anchored position while a field changes, then lets the children follow.
    template <class Change>
    void Modify(Change change);
    void ChildrenFollow(const Rect& oldRect);
    void ParentChanged(const Rect& oldParent, const Rect& newParent);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100, 100};
    glm::vec2 boundAnchoredPosition_{0};  // the designer value, applied to the Transform in Awake
    bool placed_ = false;
};

}  // namespace host
