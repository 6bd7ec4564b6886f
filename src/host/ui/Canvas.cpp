#include "host/ui/Canvas.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/CanvasScaler.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/RectTransform.hpp"

namespace host {

HOST_REGISTER_COMPONENT(Canvas);

static glm::vec2 ScreenSize(Engine& engine) {
    const Screen& screen = engine.Get<Screen>();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ScaleFactorFor(ScreenSize(engine()));
}

glm::vec2 Canvas::size() const { return ScreenSize(engine()) / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdatePlacement() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !rt->isCanvasRoot()) return;
    float scale = scaleFactor();
    glm::vec2 screen = ScreenSize(engine());
    Transform& t = transform();
    glm::vec3 centre(screen * 0.5f, 0.0f);
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    if (t.localScale() != glm::vec3(scale, scale, 1)) t.SetLocalScale({scale, scale, 1});

    glm::vec2 now = size();
    if (!placed_) {
        // The children were placed against the size of the moment they woke, after this
        // canvas did (a scaler changed in between, as the run controller does on tall
        // phones and tablets, counts): that is the size to follow from.
        placed_ = true;
        placedSize_ = now;
        return;
    }
    if (now == placedSize_) return;
    Rect oldRect{-0.5f * placedSize_, placedSize_};
    Rect newRect{-0.5f * now, now};
    placedSize_ = now;
    for (Transform* child : t.children())
        if (RectTransform* c = child->GetComponent<RectTransform>()) c->ParentChanged(oldRect, newRect);
}

void Canvas::Bind(Fields& f) {
    f("SortingOrder", SortingOrder);
    f("WorldCamera", WorldCamera);
    f("PlaneDistance", PlaneDistance);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    engine().Get<EventSystem>().AddCanvas(*this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    if (EventSystem* events = engine().Find<EventSystem>()) events->RemoveCanvas(*this);
}

}  // namespace host
