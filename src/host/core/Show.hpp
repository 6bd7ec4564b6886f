#pragma once
// Showing and hiding through a reference that may be unset (an optional designer field).
#include "host/core/Component.hpp"
#include "host/core/GameObject.hpp"

namespace host {

// Shows or hides the object; does nothing when there is none.
inline void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Shows or hides the object the component is on; does nothing when there is none.
inline void Show(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
// Whether the object is there and shown in the hierarchy.
inline bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace host
