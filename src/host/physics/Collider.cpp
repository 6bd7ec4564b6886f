/*
 * Ties a collider to the physics world: enabling registers it for contacts and ray casts,
 * disabling withdraws it.
 */
#include "host/physics/Collider.hpp"

#include "host/core/Engine.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/Rigidbody.hpp"

namespace host {

void Collider::Bind(Fields& f) {
    f("IsTrigger", isTrigger);
    f("Center", center);
}

void Collider::OnEnable() { engine().Get<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    // Find may give null, and then there is nothing to leave.
    if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->Remove(*this);
}

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(true); }

}  // namespace host
