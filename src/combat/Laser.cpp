/*
 * Drives a beam from one raycast per physics step. The nearest result decides three things
 * together: whether the plane's shooter is told of a hit, where the end effect sits, and the y
 * scale that is copied to the line graphic at the end.
 */
#include "combat/Laser.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/physics/Collider.hpp"
#include "run/RunFlags.hpp"

namespace game {

void Laser::Bind(host::Fields& f) {
    f("laserLine", laserLine);
    f("endEffect", endEffect);
    f("laserLenght", laserLenght);
    f("laserScale", laserScale);
}

void Laser::FixedUpdate() {
    if (RunPaused()) return;
    const host::PhysicsWorld& physics = engine().Get<host::PhysicsWorld>();
    if (physics.Raycast(transform().position(), -transform().up(), laserLenght, kDefaultRaycastLayers,
                        hitProperty)) {
        // The search goes up the parents, so a collider on a child of the plane counts too.
        if (hitProperty.collider->gameObject().GetComponentInParent<PlayerRoot>(true))
            if (const PlayerRoot* player = PlayerRoot::Instance; player && player->Shooter)
                player->Shooter->HitOnPlayer();
        if (!endEffect || hitProperty.point != endEffect->transform().position()) {
            laserScale.y = hitProperty.distance;
            if (endEffect) {
                endEffect->transform().SetPosition(hitProperty.point);
                endEffect->SetActive(true);
            }
        }
    } else {
        if (endEffect) endEffect->SetActive(false);
        // With nothing in reach the beam takes its full length, 60 by default; a hit at 12 units
        // sets 12.
        laserScale.y = laserLenght;
    }
    if (laserLine) laserLine->transform().SetLocalScale(laserScale);
}

HOST_REGISTER_COMPONENT(Laser);

}  // namespace game
