#pragma once
#include "host/core/Fields.hpp"

namespace host {
class MeshRenderer;
class Transform;
}  // namespace host

namespace game {

// One selectable plane of the aircraft: its model, the point its bullets leave from and the
// renderer that blinks while it is hit.
struct PlaneDetails {
    host::Transform* PlaneRoot = nullptr;
    host::Transform* ShootPosition = nullptr;
    host::MeshRenderer* BlinkRenderer = nullptr;

    void Bind(host::Fields& f);
};

}  // namespace game
