/*
 * Binds the scene references of one plane, which PlayerRoot reads when it switches planes.
 */
#include "aircraft/PlaneDetails.hpp"

#include "host/core/GameObject.hpp"
#include "host/render/MeshRenderer.hpp"

namespace game {

void PlaneDetails::Bind(host::Fields& f) {
    f("PlaneRoot", PlaneRoot);
    f("ShootPosition", ShootPosition);
    f("BlinkRenderer", BlinkRenderer);
}

}  // namespace game
