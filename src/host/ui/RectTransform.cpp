/*
 * Works out an element's rectangle from its parent's and keeps the Transform's local position in
 * step with it. rect() climbs through the parents until it meets a root canvas or a parent without
 * a RectTransform. Setters save the anchored position, change a field, write the position back and
 * then pass the change of rectangle down to the children. Until Awake sets placed_, positions are
 * only stored in boundAnchoredPosition_ and the Transform is left alone.
 */
#include "host/ui/RectTransform.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/Canvas.hpp"

#include <glm/mat4x4.hpp>

#include <cmath>
#include <iterator>

namespace host {

HOST_REGISTER_COMPONENT(RectTransform);

// A canvas nested under another RectTransform is not a root: it is anchored and sized like an
// ordinary element.
bool RectTransform::isCanvasRoot() const {
    if (!GetComponent<Canvas>()) return false;
    Transform* parent = transform().parent();
    return !parent || !parent->GetComponent<RectTransform>();
}

Rect RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return Rect{};
    RectTransform* rt = parent->GetComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (isCanvasRoot()) {
        glm::vec2 size = GetComponent<Canvas>()->size();
        // Centred on the origin whatever pivot_ holds: a size of 800 by 600 gives a min corner of
        // (-400, -300).
        return Rect{-0.5f * size, size};
    }
    return RectIn(parentRect());
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // With anchors 0 and 1 and a pivot of 0.25, the reference lies a quarter of the way across the
    // parent: for a parent from -100 to 100 that is -50.
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min + parent.size * anchor;
}

glm::vec2 RectTransform::SizeIn(const Rect& parent) const {
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors give
    // sizeDelta itself, whatever the parent's size.
    return parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    glm::vec2 size = SizeIn(parent);
    // The pivot is the origin of the element's own space, so a width of 200 with pivot 0.25 runs
    // from -50 to 150.
    return Rect{-pivot_ * size, size};
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (!placed_) return boundAnchoredPosition_;  // not awake yet: the value Awake will apply
    if (isCanvasRoot()) return glm::vec2(0);
    return glm::vec2(transform().localPosition()) - AnchorReference(parentRect());
}

void RectTransform::PlaceAt(glm::vec2 anchoredPosition, const Rect& parent) {
    if (isCanvasRoot()) return;  // the canvas places itself
    glm::vec3 p = transform().localPosition();
    glm::vec2 xy = AnchorReference(parent) + anchoredPosition;
    // The local z is kept, and the Transform is written only when x or y really differs.
    if (p.x != xy.x || p.y != xy.y) transform().SetLocalPosition({xy.x, xy.y, p.z});
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (!placed_) {
        boundAnchoredPosition_ = v;
        return;
    }
    PlaceAt(v, parentRect());
}

// With position 10, sizeDelta 100 and pivot 0.5, the offsets are -40 and 60.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

// The rectangle and position must be read before the change, because anchoredPosition is derived
// from the anchors and the pivot. Take a parent from -100 to 100 and an element at local -90 with
// both anchors at 0, so its position is 10. Moving the anchors to 1 puts it at local 110; reading
// the position only afterwards would give -190. The children come last, as they need the finished
// rectangle.
template <class Change>
void RectTransform::Modify(Change change) {
    Rect oldRect = rect();
    glm::vec2 position = anchoredPosition();
    change();
    SetAnchoredPosition(position);
    ChildrenFollow(oldRect);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Modify([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Modify([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(glm::vec2 v) {
    Modify([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Modify([&] { sizeDelta_ = v; });
}

// Moves the lower left corner and holds the upper right one. With offsetMax 60, pivot 0.5 and v =
// -20, sizeDelta becomes 80 and the position 20, which leaves offsetMax at 20 + 40 = 60.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 max = offsetMax();
    Rect oldRect = rect();
    sizeDelta_ = max - v;
    SetAnchoredPosition(v + sizeDelta_ * pivot_);
    ChildrenFollow(oldRect);
}

// The mirror case: offsetMin is read before sizeDelta_ changes, since it depends on it, and then
// stays fixed.
void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 min = offsetMin();
    Rect oldRect = rect();
    sizeDelta_ = v - min;
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
    ChildrenFollow(oldRect);
}

void RectTransform::ChildrenFollow(const Rect& oldRect) {
    Rect newRect = rect();
    // The comparison includes the min corner, so a new pivot also moves the children though the
    // size is the same. An equal rectangle ends the descent here.
    if (newRect == oldRect) return;
    const auto& children = transform().children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (RectTransform* child = children[i]->GetComponent<RectTransform>()) child->ParentChanged(oldRect, newRect);
}

void RectTransform::ParentChanged(const Rect& oldParent, const Rect& newParent) {
    if (!placed_ || isCanvasRoot()) return;  // one not awake yet is placed when it wakes
    // The local position still belongs to the old parent rectangle, so only that one gives back
    // the right anchored position; the new one would absorb the shift.
    glm::vec2 position = glm::vec2(transform().localPosition()) - AnchorReference(oldParent);
    Rect oldRect = RectIn(oldParent);
    PlaceAt(position, newParent);
    // A child whose anchors coincide keeps its size when the parent's changes, so its own children
    // are not visited.
    ChildrenFollow(oldRect);
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    glm::vec2 ax(m[0]), ay(m[1]), origin(m[3]);
    // Inverts the x and y part of the matrix; the determinant is the area a unit square takes on
    // screen, near zero when flattened. With scale 2 and origin (100, 100), the screen point (140,
    // 120) becomes local (20, 10).
    float det = ax.x * ay.y - ay.x * ax.y;
    if (std::fabs(det) < 1e-12f) return false;
    glm::vec2 d = screen - origin;
    local = {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    // local is set only on success, so the conversion has to come first in this condition.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    glm::vec2 lo = r.min, hi = r.max();
    const Transform& t = transform();
    return {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}), t.TransformPoint({hi.x, hi.y, 0}),
            t.TransformPoint({hi.x, lo.y, 0})};
}

namespace {

// An anchor preset of the "Anchor" field: both anchors and the pivot.
struct Preset {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
};

// Rows top, middle, bottom and columns left, centre, right; "stretch-<row>" spans the width
// at that row, "stretch-<column>" the height at that column, "stretch" both.
constexpr Preset kAnchorPresets[] = {
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}},
    {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
};
constexpr int kPresetCount = static_cast<int>(std::size(kAnchorPresets));
constexpr int kCustom = -1;  // no preset: the anchors as AnchorMin and AnchorMax give them

// The names the "Anchor" field takes: the presets by their index, then "custom".
const std::array<EnumEntry, kPresetCount + 1>& AnchorNames() {
    // Built once, on first use, from the preset table itself, so each name's value is its row
    // index there.
    static const std::array<EnumEntry, kPresetCount + 1> names = [] {
        std::array<EnumEntry, kPresetCount + 1> n{};
        for (int i = 0; i < kPresetCount; ++i) n[static_cast<std::size_t>(i)] = {kAnchorPresets[i].name, i};
        n[kPresetCount] = {"custom", kCustom};
        return n;
    }();
    return names;
}

}  // namespace

void RectTransform::Bind(Fields& f) {
    // Once placed, the Transform holds the true position, so the bound copy is refreshed before
    // the fields see it.
    if (placed_) boundAnchoredPosition_ = anchoredPosition();
    // The short form first, so that the long-form members given next to it win.
    int preset = kCustom;
    f.Enum("Anchor", preset, AnchorNames());
    // Lets kCustom (-1) through without touching the anchors or pivot.
    if (preset >= 0 && preset < kPresetCount) {
        anchorMin_ = kAnchorPresets[preset].anchorMin;
        anchorMax_ = kAnchorPresets[preset].anchorMax;
        pivot_ = kAnchorPresets[preset].pivot;
    }
    f("Pos", boundAnchoredPosition_);
    f("Size", sizeDelta_);
    f("AnchorMin", anchorMin_);
    f("AnchorMax", anchorMax_);
    f("Pivot", pivot_);
    f("SizeDelta", sizeDelta_);
    f("AnchoredPosition", boundAnchoredPosition_);
    // Placed again with the anchors and pivot as bound above; before Awake, the value just waits
    // in the member.
    if (placed_) SetAnchoredPosition(boundAnchoredPosition_);
}

void RectTransform::Awake() {
    // Must be set first, or SetAnchoredPosition would merely store the value again and never move
    // the Transform.
    placed_ = true;
    SetAnchoredPosition(boundAnchoredPosition_);
}

}  // namespace host
