/*
 * Turns the pointer states held by Input into handler calls on behaviours. BeginFrame refreshes
 * the layout first, because the ray casts after it read the resulting rectangles, and then runs
 * each pointer through ProcessPointer. That finds the object under the pointer once and passes the
 * pointer's record to Press, Move and Release, which share it from frame to frame to remember the
 * press, click and drag targets. Handler calls go out through Send, which refreshes the event just
 * before each one, since an earlier handler may have destroyed an object the event refers to.
 */
#include "host/ui/EventSystem.hpp"

#include "host/core/Behaviour.hpp"
#include "host/input/Input.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/Canvas.hpp"
#include "host/ui/Graphic.hpp"
#include "host/ui/GridLayoutGroup.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"

#include <algorithm>

namespace host {

namespace {

constexpr std::uint32_t kDragHandlers = kCallBeginDrag | kCallDrag | kCallEndDrag;

// One matching bit is enough, so kDragHandlers finds a behaviour that overrides just one of the
// three drag calls. Components that are not behaviours fail the cast and never match.
bool Handles(const Component& c, std::uint32_t handlers) {
    auto* b = dynamic_cast<const Behaviour*>(&c);
    return b && (b->callbacks() & handlers) && b->isActiveAndEnabled();
}

// The nearest object, from `from` up through its ancestors, with a live behaviour that
// overrides one of the handlers.
GameObject* FindHandler(GameObject* from, std::uint32_t handlers) {
    // A null start skips the loop, so the result of a ray cast that hit nothing can be passed
    // straight in.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (Handles(*c, handlers)) return &t->gameObject();
    return nullptr;
}

// Whether the object has a live raycast target graphic whose rectangle holds the point.
bool IsTargetAt(const GameObject& go, const Rect& rect, glm::vec2 point) {
    const Graphic* g = go.GetComponent<Graphic>();
    if (!g || !g->RaycastTarget || !g->isActiveAndEnabled()) return false;
    glm::vec2 local;
    return g->rectTransform().ScreenToLocal(point, local) && rect.Contains(local);
}

// Whether a screen point lies inside a rectangle element.
bool Holds(const RectTransform& rt, glm::vec2 point) {
    glm::vec2 local;
    return rt.ScreenToLocal(point, local) && rt.rect().Contains(local);
}

// The content of a scroll view, when the point lies outside the view's viewport: what is
// scrolled out of sight cannot be hit.
const Transform* ClippedContent(const GameObject& go, glm::vec2 point) {
    const ScrollRect* scroll = go.GetComponent<ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled() || !scroll->Content) return nullptr;
    // A scroll view without a Viewport clips to its own rectangle.
    const RectTransform* view = scroll->Viewport ? scroll->Viewport : go.GetComponent<RectTransform>();
    if (!view || Holds(*view, point)) return nullptr;
    return &scroll->Content->transform();
}

// The last raycast target in draw order under the point, in this subtree. Rectangles are
// worked out on the way down, each from its parent's; rect is the object's own. The
// subtree of `clipped` (a scroll view's content outside its viewport) is left out.
void FindTopmost(GameObject& go, const Rect& rect, glm::vec2 point, GameObject*& hit,
                 const Transform* clipped = nullptr) {
    // Returning here drops the whole subtree, not just this object.
    if (!go.activeInHierarchy() || &go.transform() == clipped) return;
    // Parents are tested before their children and siblings in order, so a later hit overwrites an
    // earlier one and the last drawn wins.
    if (IsTargetAt(go, rect, point)) hit = &go;
    // The parameter is a copy, so the change reaches this object's descendants but not its
    // siblings.
    if (const Transform* content = ClippedContent(go, point)) clipped = content;
    for (Transform* child : go.transform().children()) {
        const RectTransform* rt = child->GetComponent<RectTransform>();
        FindTopmost(child->gameObject(), rt ? rt->RectIn(rect) : Rect{}, point, hit, clipped);
    }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine), input_(engine.Get<Input>()) {
    engine.Get<Screen>();
    canvases_.reserve(16);
    layoutGroups_.reserve(16);
    records_.reserve(10);
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // A second add keeps the canvas's place in the list. That place matters: between equal
    // SortingOrder values the later canvas is on top.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void EventSystem::AddLayoutGroup(GridLayoutGroup& group) {
    if (std::find(layoutGroups_.begin(), layoutGroups_.end(), &group) == layoutGroups_.end())
        layoutGroups_.push_back(&group);
}

void EventSystem::RemoveLayoutGroup(GridLayoutGroup& group) {
    layoutGroups_.erase(std::remove(layoutGroups_.begin(), layoutGroups_.end(), &group), layoutGroups_.end());
}

void EventSystem::UpdateLayout() {
    // Canvases go first because the groups measure their own rectangles, which can depend on the
    // canvas placement.
    for (Canvas* c : canvases_) c->UpdatePlacement();
    for (GridLayoutGroup* g : layoutGroups_) g->LayOut();
}

void EventSystem::CanvasesInDrawOrder(std::vector<Canvas*>& out) const {
    out.clear();
    // Nested canvases are left out; the walk down from their root canvas reaches them.
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable, and the list is short.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->SortingOrder > out[j]->SortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

GameObject* EventSystem::Raycast(glm::vec2 screen) const {
    GameObject* best = nullptr;
    int bestOrder = 0;
    // The list is not sorted by SortingOrder, so the best hit so far is carried along. With orders
    // 1, 0, 1 all under the point, the second is skipped and the third replaces the first.
    for (Canvas* c : canvases_) {
        if (!c->isRootCanvas()) continue;
        if (best && c->SortingOrder < bestOrder) continue;
        const RectTransform* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        GameObject* hit = nullptr;
        FindTopmost(c->gameObject(), rt->rect(), screen, hit);
        if (!hit) continue;
        best = hit;  // equal orders: the canvas shown later is on top
        bestOrder = c->SortingOrder;
    }
    return best;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Any negative id stands for pointer 0. The ray is cast afresh here, even during a press.
    const PointerState* p = input_.FindPointer(pointerId < 0 ? 0 : pointerId);
    return p && Raycast(p->position);
}

const EventSystem::PointerRecord* EventSystem::FindRecord(int pointerId) const {
    for (const PointerRecord& r : records_)
        if (r.event.pointerId == pointerId) return &r;
    return nullptr;
}

GameObject* EventSystem::ObjectUnderPointer(int pointerId) const {
    // While the pointer is down this is the object ProcessPointer stored, so it can be null when
    // the press has moved off every element.
    if (const PointerRecord* r = FindRecord(pointerId); r && r->down) return r->current.get();
    const PointerState* p = input_.FindPointer(pointerId);
    return p ? Raycast(p->position) : nullptr;
}

bool EventSystem::IsDragging(int pointerId) const {
    const PointerRecord* r = FindRecord(pointerId);
    return r && r->down && r->event.dragging;
}

bool EventSystem::PressedOverElement(int pointerId) const {
    const PointerRecord* r = FindRecord(pointerId);
    return r && r->pressedOverElement;
}

bool EventSystem::ReleasedOverElement(int pointerId) const {
    const PointerRecord* r = FindRecord(pointerId);
    return r && r->releasedOverElement;
}

// The reference holds until a later call adds a record, as push_back may move the vector.
// ProcessPointer is done with one record before the next pointer asks for its own.
EventSystem::PointerRecord& EventSystem::RecordFor(int pointerId) {
    for (PointerRecord& r : records_)
        if (r.event.pointerId == pointerId) return r;
    PointerRecord fresh;
    fresh.event.pointerId = pointerId;
    // A record that is not down is overwritten whole for the new id, so the list grows only when
    // every record is down.
    for (PointerRecord& r : records_)
        if (!r.down) return r = fresh;
    records_.push_back(fresh);
    return records_.back();
}

void EventSystem::BeginFrame() {
    UpdateLayout();
    const std::vector<PointerState>& pointers = input_.pointers();
    for (std::size_t i = 0; i < pointers.size(); ++i) ProcessPointer(pointers[i]);
}

void EventSystem::Draw() { UpdateLayout(); }

void EventSystem::ProcessPointer(const PointerState& p) {
    if (!p.held && !p.pressed && !p.released) return;  // a hovering mouse sends nothing
    PointerRecord& r = RecordFor(p.id);
    r.event.position = p.position;
    r.event.delta = p.delta;
    r.current = Raycast(p.position);
    if (p.released && p.pressed && p.held) {  // up and down again within the frame
        // The old press must end before Press overwrites its targets. Move is skipped, so a drag
        // of the new press starts in a later frame at the earliest.
        if (r.down) Release(r);
        Press(r, p);
        return;
    }
    // A tap that starts and ends within one frame passes through all three steps here, so it still
    // gets its down, up and click.
    if (p.pressed) Press(r, p);
    if (r.down) Move(r, p);
    if (p.released && r.down) Release(r);
}

void EventSystem::Press(PointerRecord& r, const PointerState& p) {
    GameObject* hit = r.current.get();
    PointerEvent& e = r.event;
    e.pressPosition = p.pressPosition;
    e.dragging = false;
    e.eligibleForClick = true;
    r.down = true;
    r.pressRaycast = hit;
    r.pressedOverElement = hit != nullptr;
    r.releasedOverElement = false;

    // The press belongs to the down handler, or without one to the nearest up or click handler.
    GameObject* press = FindHandler(hit, kCallPointerDown);
    if (!press) press = FindHandler(hit, kCallPointerUp | kCallPointerClick);
    r.press = press;
    r.clickTarget = FindHandler(hit, kCallPointerClick);
    r.drag = FindHandler(hit, kDragHandlers);

    // Clicks count together while they land on the same click handler in quick succession.
    GameObject* counted = r.clickTarget ? r.clickTarget.get() : press;
    float now = engine_.time().unscaledTime();
    bool again = counted && counted == r.lastPress.get() && now - e.clickTime < kMultiClickTime;
    e.clickCount = again ? e.clickCount + 1 : 1;
    e.clickTime = now;
    r.lastPress = counted;
    // Looked up again instead of using r.press, which may be an object that handles only up or
    // click. The record is complete by now, so a handler that queries this pointer sees the new
    // press.
    Send(FindHandler(hit, kCallPointerDown), kCallPointerDown, r);
}

void EventSystem::Move(PointerRecord& r, const PointerState& p) {
    PointerEvent& e = r.event;
    // Without a drag handler the press stays eligible for a click however far the pointer wanders.
    if (!r.drag) return;
    if (!e.dragging) {
        glm::vec2 moved = p.position - e.pressPosition;
        // Compares squares to avoid a root. A move of (6, 8) gives 100 and starts the drag; (6, 7)
        // gives 85 and does not.
        if (moved.x * moved.x + moved.y * moved.y < kDragThreshold * kDragThreshold) return;
        e.dragging = true;
        e.eligibleForClick = false;
        if (r.press && r.press != r.drag) {
            // The drag goes elsewhere (a scroll view under a button): the press ends now.
            Send(FindHandler(r.pressRaycast.get(), kCallPointerUp), kCallPointerUp, r);
            // Cleared so that Release does not send a second OnPointerUp.
            r.press = nullptr;
        }
        Send(r.drag.get(), kCallBeginDrag, r);
    }
    // Can follow OnBeginDrag in the same frame; a pointer held still sends nothing.
    if (p.delta != glm::vec2(0)) Send(r.drag.get(), kCallDrag, r);
}

void EventSystem::Release(PointerRecord& r) {
    PointerEvent& e = r.event;
    r.releasedOverElement = r.current.get() != nullptr;
    if (r.press) Send(FindHandler(r.pressRaycast.get(), kCallPointerUp), kCallPointerUp, r);
    // Compares click handlers, not the objects hit: pressing a button's label and letting go over
    // its icon still clicks. Move clears eligibility when a drag starts, so a release sends a
    // click or an end of drag, never both.
    if (e.eligibleForClick && r.clickTarget && FindHandler(r.current.get(), kCallPointerClick) == r.clickTarget.get())
        Send(r.clickTarget.get(), kCallPointerClick, r);
    if (e.dragging && r.drag) Send(r.drag.get(), kCallEndDrag, r);
    // Reset after the sends, so handlers still see the drag and its targets. The click count, its
    // time and lastPress stay for the next press to compare with.
    r.down = false;
    e.dragging = false;
    e.eligibleForClick = false;
    r.press = nullptr;
    r.drag = nullptr;
    r.clickTarget = nullptr;
    r.pressRaycast = nullptr;
}

// The event takes plain pointers from the record's Refs, so they are only as fresh as the last
// call.
void EventSystem::Fill(PointerRecord& r) {
    r.event.pointerPress = r.press.get();
    r.event.pointerDrag = r.drag.get();
    r.event.pointerCurrentRaycast = r.current.get();
    r.event.pointerPressRaycast = r.pressRaycast.get();
}

void EventSystem::Send(GameObject* target, std::uint32_t handler, PointerRecord& r) {
    if (!target) return;
    Ref<GameObject> alive(target);
    const auto& components = target->components();
    // A handler may destroy the target, so alive is tested before the component list is touched.
    // The size is read again each pass in case a handler adds components.
    for (std::size_t i = 0; alive && i < components.size(); ++i) {
        // Checked per component just before its call, so one disabled by an earlier handler is
        // passed over. It also proves the cast below valid.
        if (!Handles(*components[i], handler)) continue;
        auto& b = static_cast<Behaviour&>(*components[i]);
        Fill(r);
        const PointerEvent& e = r.event;
        switch (handler) {
            case kCallPointerDown: b.OnPointerDown(e); break;
            case kCallPointerUp: b.OnPointerUp(e); break;
            case kCallPointerClick: b.OnPointerClick(e); break;
            case kCallBeginDrag: b.OnBeginDrag(e); break;
            case kCallDrag: b.OnDrag(e); break;
            case kCallEndDrag: b.OnEndDrag(e); break;
            default: break;
        }
    }
}

}  // namespace host
