#pragma once
#include "host/core/Component.hpp"

#include <glm/vec2.hpp>

namespace host {

class GameObject;

// The root of an interface tree, drawn over the world. Its rectangle is the screen in
// reference units: the screen size (host::Screen) divided by the scale factor of a
// CanvasScaler on the same object (1 without one).
//
// Interface world space is screen pixels with the origin at the bottom left: a root canvas
// keeps its Transform at the screen centre, unrotated, scaled by the scale factor, so an
// element's world position is where it is on the screen. The event system calls
// UpdatePlacement every frame; when the screen or the scale changes, the children keep
// their anchored positions.
//
// Canvases draw and take pointer events in SortingOrder (higher on top); a canvas under
// another canvas belongs to its parent's tree.
class Canvas final : public Component {
public:
    int SortingOrder = 0;
    GameObject* WorldCamera = nullptr;  // the camera the front end draws this canvas with
    float PlaneDistance = 100;

    float scaleFactor() const;
    glm::vec2 size() const;  // reference units
    bool isRootCanvas() const;
    void UpdatePlacement();

    void Bind(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 placedSize_{0};  // the size the children were last placed against
    bool placed_ = false;      // placedSize_ is known (from the first placement on)
};

}  // namespace host
