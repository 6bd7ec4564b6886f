#include "tilepath/PathGoal.hpp"

#include "host/core/Registry.hpp"
#include "host/physics/Collider.hpp"
#include "tilepath/PathRunController.hpp"

namespace game {

void PathGoal::Bind(host::Fields& f) { f("Controller", Controller); }

void PathGoal::OnTriggerEnter(host::Collider& other) {
    if (Controller && other.gameObject().CompareTag("Player")) Controller->PathCompleted();
}

HOST_REGISTER_COMPONENT(PathGoal);

}  // namespace game
