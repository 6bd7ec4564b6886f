/*
 * Arranges an object's active RectTransform children in a grid inside its own rectangle. While
 * enabled, the group is registered with EventSystem, whose UpdateLayout keeps calling LayOut, so
 * positions set on the children by other code are overwritten. LayOut counts the children, settles
 * columns and rows, aligns the block of cells in the padded area and then places each child.
 */
#include "host/ui/GridLayoutGroup.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace host {

HOST_REGISTER_COMPONENT(GridLayoutGroup);

namespace {
RectTransform* LaidOutChild(Transform* t) {
    return t->gameObject().activeSelf() ? t->GetComponent<RectTransform>() : nullptr;
}
// Rounds up for positive values: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::LayOut() {
    if (!isActiveAndEnabled()) return;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const auto& children = transform().children();
    int n = 0;
    for (Transform* t : children)
        if (LaidOutChild(t)) ++n;
    if (n == 0) return;

    glm::vec2 area = own->rect().size - glm::vec2(Padding.x + Padding.y, Padding.z + Padding.w);
    glm::vec2 step = CellSize + Spacing;
    int count = std::max(1, ConstraintCount);
    int cols = 1, rows = 1;
    switch (ConstraintKind) {
        case Constraint::FixedColumnCount:
            cols = count;
            rows = CeilDiv(n, cols);
            break;
        case Constraint::FixedRowCount:
            rows = count;
            cols = CeilDiv(n, rows);
            break;
        case Constraint::Flexible:
            if (StartAxis == Axis::Horizontal) {
                // One gap is added to the width because the last cell needs none after it: width
                // 320, cells of 100 and gaps of 10 give 330 / 110 = 3 columns. A step that is not
                // positive cannot divide, so all children share one line.
                cols = step.x > 0 ? std::max(1, static_cast<int>(std::floor((area.x + Spacing.x) / step.x))) : n;
                rows = CeilDiv(n, cols);
            } else {
                rows = step.y > 0 ? std::max(1, static_cast<int>(std::floor((area.y + Spacing.y) / step.y))) : n;
                cols = CeilDiv(n, rows);
            }
            break;
    }
    // Where the block of the cells in use sits in the padded area.
    const int usedCols = StartAxis == Axis::Horizontal ? std::min(cols, n) : cols;
    const int usedRows = StartAxis == Axis::Vertical ? std::min(rows, n) : rows;
    const glm::vec2 block(usedCols * CellSize.x + (usedCols - 1) * Spacing.x,
                          usedRows * CellSize.y + (usedRows - 1) * Spacing.y);
    // The remainder by 3 takes none, half or all of the spare width, the quotient the same of the
    // height: 5 takes all the width and half the height.
    const int align = static_cast<int>(ChildAlignment);
    const glm::vec2 offset((area.x - block.x) * static_cast<float>(align % 3) * 0.5f,
                           (area.y - block.y) * static_cast<float>(align / 3) * 0.5f);

    bool fromRight = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    bool fromBottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;

    int i = 0;
    for (std::size_t k = 0; k < children.size(); ++k) {
        RectTransform* child = LaidOutChild(children[k]);
        if (!child) continue;
        int col = StartAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = StartAxis == Axis::Horizontal ? i / cols : i % rows;
        ++i;
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        glm::vec2 fromTopLeft(Padding.x + offset.x + col * step.x, Padding.z + offset.y + row * step.y);
        if (child->anchorMin() != glm::vec2(0, 1)) child->SetAnchorMin({0, 1});
        if (child->anchorMax() != glm::vec2(0, 1)) child->SetAnchorMax({0, 1});
        if (child->sizeDelta() != CellSize) child->SetSizeDelta(CellSize);
        glm::vec2 pivot = child->pivot();
        // Anchored to the parent's top left with y pointing up, hence the minus. A 100 by 100 cell
        // at (110, 0) with a centred pivot lands at (160, -50).
        child->SetAnchoredPosition({fromTopLeft.x + CellSize.x * pivot.x, -(fromTopLeft.y + CellSize.y * (1 - pivot.y))});
    }
}

void GridLayoutGroup::Bind(Fields& f) {
    f("Padding", Padding);
    f("CellSize", CellSize);
    f("Spacing", Spacing);
    f("StartCorner", StartCorner);
    f("StartAxis", StartAxis);
    f("Constraint", ConstraintKind);
    f("ConstraintCount", ConstraintCount);
    f("ChildAlignment", ChildAlignment);
}

void GridLayoutGroup::OnEnable() {
    engine().Get<EventSystem>().AddLayoutGroup(*this);
    LayOut();
}

void GridLayoutGroup::OnDisable() {
    // Find may return null, in which case there is no list to leave.
    if (EventSystem* events = engine().Find<EventSystem>()) events->RemoveLayoutGroup(*this);
}

}  // namespace host
