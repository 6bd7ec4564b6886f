#pragma once
#include "host/core/Engine.hpp"
#include "host/core/Ref.hpp"
#include "host/input/PointerEvent.hpp"

#include <cstdint>
#include <vector>

namespace host {

class Canvas;
class GridLayoutGroup;
class Input;
struct PointerState;

// Sends pointer events to interface elements. Each frame, after Input, it lays out the
// canvases and then, for every pointer, finds the topmost raycast-target graphic under it
// (higher canvas SortingOrder first, then the later one in the hierarchy's draw order) and
// sends the handlers to the nearest behaviour on that object or its ancestors that
// overrides them:
//   OnPointerDown   when the pointer goes down;
//   OnPointerUp     when it goes up (to the element that got the down, wherever it is now),
//                   or as soon as a drag goes to another object;
//   OnPointerClick  when it goes up over the element that got the down, without a drag;
//   OnBeginDrag     once it has moved kDragThreshold pixels from the press, then OnDrag
//                   each frame it moves, and OnEndDrag when it goes up.
// Every pointer id has its own press and drag: a second finger never takes over the first
// one's drag. All behaviours on the receiving object that override a handler get it.
class EventSystem : public EngineModule {
public:
    static constexpr int kOrder = -90;
    static constexpr float kDragThreshold = 10;     // screen pixels
    static constexpr float kMultiClickTime = 0.3f;  // seconds between clicks that count together

    explicit EventSystem(Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;
    void Draw() override;  // lays out again, for the front end's drawing after it

    // The topmost raycast-target element under a screen point, or null.
    GameObject* Raycast(glm::vec2 screen) const;
    // Whether the pointer (-1: the primary one) is over an interface element.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The element under a pointer: during a press the one found this frame, otherwise a
    // fresh ray cast at its position. Null for an unknown pointer.
    GameObject* ObjectUnderPointer(int pointerId) const;
    bool IsDragging(int pointerId) const;
    // Whether the pointer's last press, or its last release, happened over an interface
    // element. Kept until the next press or release, so a caller can still ask after the
    // element has hidden itself in answer to the tap.
    bool PressedOverElement(int pointerId) const;
    bool ReleasedOverElement(int pointerId) const;

    // Places the canvases on the screen and runs the enabled layout groups.
    void UpdateLayout();
    // Root canvases, lowest SortingOrder first (the order to draw them in).
    void CanvasesInDrawOrder(std::vector<Canvas*>& out) const;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddLayoutGroup(GridLayoutGroup& group);
    void RemoveLayoutGroup(GridLayoutGroup& group);

private:
    struct PointerRecord {
        PointerEvent event;
        Ref<GameObject> current;
        Ref<GameObject> pressRaycast;
        Ref<GameObject> press;
        Ref<GameObject> clickTarget;
        Ref<GameObject> drag;
        Ref<GameObject> lastPress;  // what the previous press counted clicks on
        bool down = false;
        bool pressedOverElement = false;
        bool releasedOverElement = false;
    };

    PointerRecord& RecordFor(int pointerId);
    const PointerRecord* FindRecord(int pointerId) const;
    void ProcessPointer(const PointerState& p);
    void Press(PointerRecord& r, const PointerState& p);
    void Move(PointerRecord& r, const PointerState& p);
    void Release(PointerRecord& r);
    void Send(GameObject* target, std::uint32_t handler, PointerRecord& r);
    void Fill(PointerRecord& r);

    Engine& engine_;
    Input& input_;
    std::vector<Canvas*> canvases_;  // in the order they were shown
    std::vector<GridLayoutGroup*> layoutGroups_;
    std::vector<PointerRecord> records_;
};

}  // namespace host
