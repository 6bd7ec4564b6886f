#include "combat/PulseBullet.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/core/Transform.hpp"
#include "run/RunFlags.hpp"

namespace game {

void PulseBullet::Update() {
    if (RunPaused() || Hit) return;
    BaseUpdate();
    if (WaveAppearing()) {
        DestroyBullet(kSpentDelay);
        return;
    }
    transform().Translate(glm::vec3(0, 0, -kSpeed * time().deltaTime()));
}

// A pulse keeps flying after any contact, even one with a crusher: only its disable
// sequence, once started, takes it away.
void PulseBullet::OnTriggerEnter(host::Collider& col) {
    ContactRule(col);
    Hit = false;
}

HOST_REGISTER_COMPONENT(PulseBullet);

}  // namespace game
