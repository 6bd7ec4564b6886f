/*
 * Scrolls a content rectangle behind a view by changing the content's anchored position. A drag
 * records where pointer and content started, and each move places the content relative to those;
 * LateUpdate then measures the speed, and after release lets the content glide or spring back.
 * Both paths use CalculateOffset to learn how far the content has left its bounds. Movement is
 * reported through NotifyIfMoved, at the end of LateUpdate or straight after a normalized position
 * is set.
 */
#include "host/ui/ScrollRect.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/input/PointerEvent.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

HOST_REGISTER_COMPONENT(ScrollRect);

namespace {

// How far content pulled `overStretch` past its bound actually goes: less and less as it
// is pulled further, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // In a view 100 high, a pull of 100 past the bound shows as 100 * (1 - 1 / 1.55), about 35;
    // the sign of the pull is kept.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from current towards target that takes about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below from failing when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) by a polynomial, so it stays between 0 and 1 even for a long frame and
    // the spring cannot blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {  // overshot: stop on the target
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

// Without a Viewport, the rectangle on the scroll object itself is the view.
RectTransform* ScrollRect::view() const { return Viewport ? Viewport : GetComponent<RectTransform>(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = view();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min, r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* v = view();
    if (!Content || !v) return {};
    // Starts inverted, so the first corner sets both ends.
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    // The corners go through world space into the view's space, so the content's scale and
    // rotation count; the result is the box around all four.
    for (const glm::vec3& corner : Content->GetWorldCorners()) {
        glm::vec2 local;
        if (!v->ScreenToLocal(glm::vec2(corner), local)) return {};
        b.min = glm::min(b.min, local);
        b.max = glm::max(b.max, local);
    }
    // Content smaller than the view is treated as the view's size around its pivot.
    glm::vec2 viewSize = ViewBounds().size();
    glm::vec2 excess = viewSize - b.size();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0) continue;
        // For a view of 300, content of 100 and pivot 1, the excess is 200: the min moves down by
        // 200 and the max stays where it was.
        b.min[axis] -= excess[axis] * Content->pivot()[axis];
        b.max[axis] = b.min[axis] + viewSize[axis];
    }
    return b;
}

// Returns the correction that would bring the content back to its bounds after a move by delta,
// zero on an axis that is in bounds or does not scroll. For a view from 0 to 100, content from 10
// to 150 gives -10, and content from -100 to 80 gives 20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (Movement == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    bool scrolls[2] = {Horizontal, Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) continue;
        float lo = content.min[axis] + delta[axis];
        float hi = content.max[axis] + delta[axis];
        if (lo > view.min[axis])
            offset[axis] = view.min[axis] - lo;
        else if (hi < view.max[axis])
            offset[axis] = view.max[axis] - hi;
    }
    return offset;
}

// An axis that does not scroll keeps its present value, so callers may pass a full position
// without checking. Content must not be null.
void ScrollRect::SetContentPosition(glm::vec2 p) {
    glm::vec2 now = Content->anchoredPosition();
    if (!Horizontal) p.x = now.x;
    if (!Vertical) p.y = now.y;
    if (p != now) Content->SetAnchoredPosition(p);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 result(0);
    if (!Content) return result;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = content.size()[axis] - view.size()[axis];
        // 0 shows the content's min edge and 1 its max edge. For a view from 0 to 100 and content
        // from -50 to 250, 200 is hidden and the result is 50 / 200 = 0.25. An axis with nothing
        // hidden stays 0.
        if (hidden > 0) result[axis] = (view.min[axis] - content.min[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    if (!Content) return;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    glm::vec2 position = Content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = content.size()[axis] - view.size()[axis];
        if (hidden <= 0) continue;
        // The inverse of normalizedPosition: 0.25 with 200 hidden wants the content's min at 50
        // below the view's. p is not clamped, so values outside 0 to 1 go past the edge.
        float wantedMin = view.min[axis] - p[axis] * hidden;
        position[axis] += wantedMin - content.min[axis];
    }
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
    // A press catches gliding content, but a second finger does not disturb a drag in progress.
    if (!dragging()) StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (dragging() || !Content || !view()) return;
    // From the press, so the content follows the finger exactly, threshold included.
    if (!view()->ScreenToLocal(e.pressPosition, pointerStart_)) return;
    // Set only after the conversion succeeded, so a flattened view starts no drag. Other pointers
    // are ignored until this one ends.
    dragPointer_ = e.pointerId;
    contentStart_ = Content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (e.pointerId != dragPointer_ || !Content) return;
    glm::vec2 local;
    if (!view()->ScreenToLocal(e.position, local)) return;
    // Measured from the start of the drag rather than the last event, so errors do not add up and
    // content held at an edge picks up the finger again at the right place.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    glm::vec2 offset = CalculateOffset(position - Content->anchoredPosition());
    // The full correction puts the content on its bound; elastic movement then gives back a damped
    // part of the overshoot.
    position += offset;
    if (Movement == MovementType::Elastic) {
        glm::vec2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
    if (e.pointerId == dragPointer_) dragPointer_ = -1;
}

void ScrollRect::LateUpdate() {
    if (!Content || !view()) return;
    float dt = time().unscaledDeltaTime();
    // The first frame takes the present position as its baseline, so the starting placement counts
    // neither as speed nor as movement.
    if (!havePrevious_) {
        previousPosition_ = Content->anchoredPosition();
        havePrevious_ = true;
    }
    // Without elapsed time the speed measurement below would divide by zero.
    if (dt <= 0) return;
    glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!dragging() && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 position = Content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (Movement == MovementType::Elastic && offset[axis] != 0) {
                // The offset is the distance still to go, so the target is the bound itself. The
                // spring takes over the velocity left by the drag.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], velocity_[axis], Elasticity, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
            } else if (Inertia) {
                // The rate is the share of speed kept per second, so the glide does not depend on
                // the frame rate: at 0.5, a speed of 400 is 200 after one second.
                velocity_[axis] *= std::pow(DecelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (Movement == MovementType::Clamped) {
            // The bounds are those of the content where it now stands, so the planned move is
            // passed as the delta.
            glm::vec2 clamp = CalculateOffset(position - Content->anchoredPosition());
            position += clamp;
            for (int axis = 0; axis < 2; ++axis)
                if (clamp[axis] != 0) velocity_[axis] = 0;  // stopped by the edge
        }
        SetContentPosition(position);
    }
    if (dragging() && Inertia) {
        glm::vec2 measured = (Content->anchoredPosition() - previousPosition_) / dt;
        // Blends towards the measured speed, so one uneven frame does not decide the throw: a
        // frame of 0.02 s takes over 20 percent of the difference. The cap at 1 prevents
        // overshooting on frames longer than 0.1 s.
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
    }
    if (!Horizontal) velocity_.x = 0;
    if (!Vertical) velocity_.y = 0;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    glm::vec2 now = Content->anchoredPosition();
    if (havePrevious_ && now == previousPosition_) return;
    // Stored before the callback, so a handler that sets the same position again finds nothing
    // moved and the calls do not loop. It also keeps a jump made by SetNormalizedPosition out of
    // the next speed measurement.
    previousPosition_ = now;
    havePrevious_ = true;
    if (onValueChanged) onValueChanged(normalizedPosition());
}

void ScrollRect::Bind(Fields& f) {
    f("Content", Content);
    f("Viewport", Viewport);
    f("Horizontal", Horizontal);
    f("Vertical", Vertical);
    f("MovementType", Movement);
    f("Elasticity", Elasticity);
    f("Inertia", Inertia);
    f("DecelerationRate", DecelerationRate);
}

}  // namespace host
