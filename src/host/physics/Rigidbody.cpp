#include "host/physics/Rigidbody.hpp"

#include "host/core/Registry.hpp"

namespace host {

void Rigidbody::Bind(Fields& f) { f("IsKinematic", isKinematic); }

HOST_REGISTER_COMPONENT(Rigidbody);

}  // namespace host
