/*
 * Each shot settles a course, and Update then follows one of two modes. A non-zero endTarget_
 * means flying to a fixed point against a timer; it is tested first, so once set it rules until
 * the next Shoot. While it is zero the missile homes, chasing an aim point that itself chases the
 * target. Losing the target turns homing into the fixed flight.
 */
#include "combat/MissileBullet.hpp"

#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "combat/EnemyBase.hpp"
#include "combat/EnemyRoster.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "levels/WaveController.hpp"

#include <glm/geometric.hpp>
#include "run/RunFlags.hpp"

namespace game {

void MissileBullet::Bind(host::Fields& f) {
    BulletBehaviour::Bind(f);
    f("Index", Index);
}

void MissileBullet::Shoot(GunType type) {
    HitPower = GunController::Instance ? GunController::Instance->GetPowerForGun(type) : 1;
    // Leftovers of the previous shot go first: an old endTarget_ would make Update skip homing
    // altogether.
    endTarget_ = glm::vec3(0);
    missileTarget_.reset();
    candidates_.clear();
    const PlayerRoot* player = PlayerRoot::Instance;
    if (WaveController::Instance && player && player->Ship) {
        const glm::vec3 plane = player->Ship->position();
        const host::Transform& level = WaveController::Instance->transform();
        for (EnemyBase* enemy : engine().Get<EnemyRoster>().enemies()) {
            if (!enemy->Ship->gameObject().activeInHierarchy() || !enemy->transform().IsChildOf(level)) continue;
            const glm::vec3 ship = enemy->Ship->position();
            // A candidate must lie further along +x than the plane and within 24 units of the
            // plane, not of the missile.
            if (ship.x > plane.x && glm::distance(ship, plane) < kReach) candidates_.push_back(enemy);
        }
    }
    missileSpeed_ = 1;
    Hit = false;
    killTimer_ = 0;
    if (bulletAnimation) bulletAnimation->Play(kWaitState, 0, -1);
    const glm::vec3 here = transform().position();
    if (!candidates_.empty()) {
        EnemyBase* chosen = candidates_[static_cast<std::size_t>(random().Range(0, static_cast<int>(candidates_.size())))];
        if (chosen->Ship->gameObject().activeInHierarchy()) {
            missileTarget_ = chosen->Ship;
            const glm::vec3 aim = chosen->Ship->position();
            randomTarget_ = (here + aim) * 0.5f;
            // The aim point starts at the midpoint, pushed sideways by up to the full distance:
            // with the target 10 units away and a random value of 0.5 it shifts 5 units in z,
            // which bends the path.
            randomTarget_.z += Side() * glm::distance(here, aim) * random().value();
            return;
        }
    }
    endTarget_ = here + glm::vec3(kFlyOn, 0, 0);
    // The integer range leaves out its upper bound, so the drift is 8 to 11 units.
    endTarget_.z += Side() * static_cast<float>(random().Range(8, 12));
}

void MissileBullet::FaceTowards(const glm::vec3& point) {
    if (glm::distance(point, transform().position()) > 1e-5f) transform().LookAt(point);
}

void MissileBullet::Update() {
    if (RunPaused() || Hit) return;
    BaseUpdate();
    const float dt = time().deltaTime();
    // The factor gains 1 a second from 1 to about 8, so in 7 s the missile goes from 7 to roughly
    // 56 units a second.
    if (missileSpeed_ < kMaxSpeed) missileSpeed_ += dt;
    host::Transform& t = transform();
    if (endTarget_ != glm::vec3(0)) {
        t.SetPosition(host::math::MoveTowards(t.position(), endTarget_, dt * missileSpeed_ * kSpeedScale));
        FaceTowards(endTarget_);
        killTimer_ += dt;
        if (killTimer_ > kKillTime) DestroyBullet(kSpentDelay);
        return;
    }
    host::Transform* target = missileTarget_.get();
    if (!target) {  // the target's object went away: fly on as from a lost target
        endTarget_ = t.position() + glm::vec3(kFlyOn, 0, 0);
        killTimer_ = 0;
        return;
    }
    const glm::vec3 aim = target->position();
    randomTarget_ = host::math::MoveTowards(randomTarget_, aim, missileSpeed_ * kAimPull);
    t.SetPosition(host::math::MoveTowards(t.position(), randomTarget_, dt * missileSpeed_ * kSpeedScale));
    FaceTowards(randomTarget_);
    if (glm::distance(t.position(), aim) < kArrived) DestroyBullet(kSpentDelay);
    if (!target->gameObject().activeInHierarchy()) {
        const glm::vec3 toward = aim - t.position();
        const float length = glm::length(toward);
        // A missile already on the spot has no direction to normalise, so it continues along +x.
        endTarget_ = aim + (length > 1e-5f ? toward / length : glm::vec3(1, 0, 0)) * kFlyOn;
        killTimer_ = 0;
    }
}

HOST_REGISTER_COMPONENT(MissileBullet);

}  // namespace game
