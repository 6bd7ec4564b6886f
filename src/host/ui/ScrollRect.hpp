#pragma once
#include "host/core/Behaviour.hpp"
#include "host/ui/RectTransform.hpp"

#include <glm/vec2.hpp>

#include <functional>

namespace host {

// A scroll view: dragging moves the Content rectangle inside the Viewport (its own
// rectangle when none is set). Released, the content coasts with its velocity, slowing by
// DecelerationRate per second, and an elastic view springs back inside its bounds over
// about Elasticity seconds; a clamped one never leaves them. Times are unscaled. Content is
// expected to be a child of the viewport (positions and velocity are in its units).
// One pointer drags at a time: another finger's drag is ignored until the first lets go.
class ScrollRect : public Behaviour {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* Content = nullptr;
    RectTransform* Viewport = nullptr;
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;  // the share of the velocity left after one second
    // Called with the normalised position whenever the content moves.
    std::function<void(glm::vec2)> onValueChanged;

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0); }
    bool dragging() const { return dragPointer_ >= 0; }

    // 0 with the content's left (bottom) edge at the view's, 1 with its right (top) edge
    // at the view's; content no larger than the view reads 0.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);

    void OnPointerDown(const PointerEvent& e) override;  // a touch stops the coasting
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void LateUpdate() override;

    void Bind(Fields& f) override;

private:
    struct Bounds {
        glm::vec2 min{0}, max{0};
        glm::vec2 size() const { return max - min; }
    };
    RectTransform* view() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the view's space, at least as large as the view
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 p);
    void NotifyIfMoved();

    glm::vec2 velocity_{0};
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 previousPosition_{0};
    bool havePrevious_ = false;
    int dragPointer_ = -1;
};

}  // namespace host

HOST_ENUM_NAMES(host::ScrollRect::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2});
