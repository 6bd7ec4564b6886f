#include "host/physics/Rigidbody.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"
#include "host/physics/PhysicsWorld.hpp"

namespace host {

void Rigidbody::Bind(Fields& f) {
    f("IsKinematic", isKinematic);
    f("UseGravity", useGravity);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic) velocity = glm::vec3(0);
    isKinematic = kinematic;
}

// Known to the world from creation (shown or hidden) to destruction, so contacts find a
// collider's body without searching components.
void Rigidbody::Awake() { engine().Get<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->RemoveBody(*this);
}

HOST_REGISTER_COMPONENT(Rigidbody);

}  // namespace host
