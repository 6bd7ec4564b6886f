#include "host/ui/FocusNavigator.hpp"

#include "host/input/Input.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

struct ScreenBox {
    glm::vec2 min{0}, max{0};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

bool BoxOf(const GameObject& go, ScreenBox& out) {
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return false;
    auto corners = rt->GetWorldCorners();
    out.min = out.max = glm::vec2(corners[0]);
    for (const glm::vec3& c : corners) {
        out.min = glm::min(out.min, glm::vec2(c));
        out.max = glm::max(out.max, glm::vec2(c));
    }
    return out.max.x > out.min.x && out.max.y > out.min.y;
}

// A hit counts for an object when it landed on the object itself or on a part of it.
bool HitIsPartOf(const GameObject* hit, const GameObject& go) {
    return hit && hit->transform().IsChildOf(go.transform());
}

// Moves a scroll view's content so that the box is inside the view.
void ScrollIntoView(ScrollRect& scroll, const ScreenBox& box) {
    if (!scroll.Content) return;
    const GameObject& viewObject = scroll.Viewport ? scroll.Viewport->gameObject() : scroll.gameObject();
    ScreenBox view;
    if (!BoxOf(viewObject, view)) return;
    glm::vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !scroll.Horizontal : !scroll.Vertical) continue;
        if (box.max[axis] > view.max[axis])
            shift[axis] = view.max[axis] - box.max[axis];
        else if (box.min[axis] < view.min[axis])
            shift[axis] = view.min[axis] - box.min[axis];
    }
    if (shift == glm::vec2(0)) return;
    Transform& content = scroll.Content->transform();
    content.SetPosition(content.position() + glm::vec3(shift, 0));
    scroll.StopMovement();
}

}  // namespace

FocusNavigator::FocusNavigator(Engine& engine)
    : engine_(engine), input_(engine.Get<Input>()), events_(engine.Get<EventSystem>()) {
    placed_.reserve(32);
}

void FocusNavigator::BeginFrame() {
    if (input_.pointerEventsThisFrame()) visible_ = false;
    if (!visible_) return;
    Button* focus = focus_.get();
    ScreenBox box;
    const bool kept = focus && focus->IsInteractable() && BoxOf(focus->gameObject(), box) && Reachable(*focus, box.centre());
    if (kept && settling_ == 0) return;
    if (!kept) {
        // The focused button went away or was covered (a pop-up opened): the new screen's
        // first button takes the focus. A screen may come up over a few frames; for a short
        // while its default button, once there, takes the focus over.
        settling_ = kSettleFrames;
    } else {
        --settling_;
        if (focus->DefaultFocus) return;
    }
    Collect();
    Focus(FirstFocus());
}

Button* FocusNavigator::FirstFocus() const {
    for (const Placed& p : placed_)
        if (p.button->DefaultFocus) return p.button;
    return placed_.empty() ? nullptr : placed_.front().button;
}

bool FocusNavigator::Reachable(const Button& b, glm::vec2 centre) const {
    if (HitIsPartOf(events_.Raycast(centre), b.gameObject())) return true;
    // A button of a scroll view, perhaps scrolled out of sight: the view must be reachable.
    const ScrollRect* scroll = b.GetComponentInParent<ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled()) return false;
    const GameObject& viewObject = scroll->Viewport ? scroll->Viewport->gameObject() : scroll->gameObject();
    ScreenBox view;
    return BoxOf(viewObject, view) && HitIsPartOf(events_.Raycast(view.centre()), scroll->gameObject());
}

void FocusNavigator::Collect() {
    placed_.clear();
    for (Button* b : engine_.FindObjectsOfType<Button>()) {
        ScreenBox box;
        if (!b->IsInteractable() || !BoxOf(b->gameObject(), box)) continue;
        if (!Reachable(*b, box.centre())) continue;
        placed_.push_back({b, box.centre(), box.max.y - box.min.y, 0});
    }
    // Rows from the top: a button starts a new row when its centre is below the row's first
    // one by more than half that one's height.
    std::stable_sort(placed_.begin(), placed_.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.y > b.centre.y; });
    int row = -1;
    float rowTop = 0, rowHeight = 0;
    for (Placed& p : placed_) {
        if (row < 0 || rowTop - p.centre.y > rowHeight * 0.5f) {
            ++row;
            rowTop = p.centre.y;
            rowHeight = p.height;
        }
        p.row = row;
    }
    std::stable_sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.centre.x < b.centre.x;
    });
}

void FocusNavigator::Candidates(std::vector<Button*>& out) const {
    const_cast<FocusNavigator*>(this)->Collect();
    out.clear();
    for (const Placed& p : placed_) out.push_back(p.button);
}

int FocusNavigator::IndexOfFocus() const {
    const Button* f = focus_.get();
    for (std::size_t i = 0; i < placed_.size(); ++i)
        if (placed_[i].button == f) return static_cast<int>(i);
    return -1;
}

void FocusNavigator::Focus(Button* b) {
    focus_ = b;
    if (!b) return;
    ScreenBox box;
    if (ScrollRect* scroll = b->GetComponentInParent<ScrollRect>(); scroll && BoxOf(b->gameObject(), box))
        ScrollIntoView(*scroll, box);
}

void FocusNavigator::Move(Direction direction) {
    Collect();
    if (placed_.empty()) {
        focus_ = nullptr;
        return;
    }
    const int current = IndexOfFocus();
    settling_ = 0;  // the player moves the focus from here on
    if (!visible_ || current < 0) {
        visible_ = true;
        Focus(current >= 0 ? focus_.get() : FirstFocus());
        return;
    }
    const int count = static_cast<int>(placed_.size());
    if (direction == Direction::Left || direction == Direction::Right) {
        const int step = direction == Direction::Right ? 1 : -1;
        Focus(placed_[(current + step + count) % count].button);
        return;
    }
    // Up and down: the nearest button across of the next row that way, wrapping round.
    const int rows = placed_.back().row + 1;
    const int row = (placed_[current].row + (direction == Direction::Down ? 1 : rows - 1)) % rows;
    const float x = placed_[current].centre.x;
    Button* best = nullptr;
    float bestDistance = 0;
    for (const Placed& p : placed_) {
        if (p.row != row) continue;
        const float d = std::abs(p.centre.x - x);
        if (!best || d < bestDistance) {
            best = p.button;
            bestDistance = d;
        }
    }
    Focus(best);
}

bool FocusNavigator::Submit() {
    if (!visible_) return false;
    Collect();
    if (IndexOfFocus() < 0) return false;
    focus_->Press();
    return true;
}

}  // namespace host
