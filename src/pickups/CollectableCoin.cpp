/*
 * Moves a pickup each frame, collects it once on contact with the plane and hands its value on.
 * Update applies the kind's own drift and then the magnet's pull, while OnTriggerEnter switches
 * the pickup off and passes collectValue_ either to the score and coin effects or to the gun
 * buttons. hit_ ends both movement and further contacts until ResetCoin clears it, so the same
 * object can be used again.
 */
#include "pickups/CollectableCoin.hpp"

#include "aircraft/ControlArea.hpp"
#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/physics/Collider.hpp"
#include "host/platform/Localization.hpp"
#include "host/platform/Platform.hpp"
#include "pickups/CoinFlier.hpp"
#include "pickups/CollectableDisappear.hpp"
#include "pickups/SpecialCollected.hpp"
#include "pickups/ScoreEffectController.hpp"
#include "run/CommonNote.hpp"
#include "run/RunFlags.hpp"
#include "run/UIController.hpp"
#include "screens/Hangar.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>

namespace game {

void CollectableCoin::Bind(host::Fields& f) {
    f("FlySpeed", FlySpeed);
    f("Type", Type);
    f("Gfx", Gfx);
    f("PickUpEffect", PickUpEffect);
    f("Disappear", Disappear);
    f("CoinCollider", CoinCollider);
    f("ForcedGunType", ForcedGunType);
}

void CollectableCoin::Start() {
    if (Type == CollectableType::Gun) collectValue_ = RandomGun();
}

// The results are the ids that GetGunById and SetupGunButtons take, so they must stay in step with
// those lists; they don't follow the order of the cases.
int CollectableCoin::RandomGun() {
    switch (ForcedGunType) {
    case GunType::Missile: return 1;
    case GunType::Explosion: return 2;
    case GunType::Laser: return 3;
    case GunType::Sweep: return 0;
    case GunType::Timer: return 4;
    case GunType::Automatic: break;
    }
    // The limits are cumulative: id 1 and id 0 get 25 % each, id 2 and id 4 get 20 % each and id 3
    // the last 10 %. A draw of 0.65, for example, falls below 0.7 and gives 2.
    const float u = random().value();
    if (u < 0.25f) return 1;
    if (u < 0.5f) return 0;
    if (u < 0.7f) return 2;
    if (u < 0.9f) return 4;
    return 3;
}

void CollectableCoin::ResetCoin(int collectValue) {
    if (collectValue != -1) collectValue_ = collectValue;
    else if (Type == CollectableType::Gun) collectValue_ = RandomGun();
    if (CoinCollider) CoinCollider->SetEnabled(true);
    hit_ = false;
    if (Gfx) Gfx->SetActive(true);
    if (PickUpEffect) PickUpEffect->SetActive(false);
    // Only dropped coins run out of time; bundles and guns get no countdown.
    if (Type == CollectableType::Coin && Disappear) Disappear->StartDisappearing();
}

float CollectableCoin::MagnetReach() const {
    const GunController* guns = GunController::Instance;
    // A magnet value of 20 gives 1 + 0.7 = 1.7, or 3.7 on the magnet plane; a flying kind then
    // reacts within 3.7 × 0.3 = 1.11.
    float reach = 1 + 0.035f * (guns ? guns->MagnetF : 0);
    if (Hangar::CurrentExtra() == PlaneExtra::Magnet) reach += kMagnetExtra;
    return Type == CollectableType::Coin ? reach : reach * kFlyingReach;
}

void CollectableCoin::Update() {
    if (RunPaused() || hit_) return;
    const float dt = time().deltaTime();
    glm::vec3 p = transform().position();
    if (Type != CollectableType::Coin && FlySpeed > 0) p.x -= static_cast<float>(FlySpeed) * dt;

    const PlayerRoot* player = PlayerRoot::Instance;
    if (player && player->Ship) {
        const float reach = MagnetReach();
        const glm::vec3 ship = player->Ship->position();
        if (glm::distance(p, ship) < reach) {
            // The pull builds up by 40 a second to a cap that grows with the reach: at a reach of
            // 3.7 the cap is 1.85 + 5 = 6.85, met after about 0.17 s.
            magnetSpeed = std::min(magnetSpeed + kMagnetGain * dt, 0.5f * reach + MagnetMaxFollowSpeed);
            p = host::math::MoveTowards(p, ship, magnetSpeed * dt);
        } else if (magnetSpeed > 0) {
            // Out of reach the coin is no longer pulled, but its speed fades instead of dropping
            // to 0, so a coin that soon comes back into reach resumes with what is left.
            magnetSpeed = std::max(0.0f, magnetSpeed - kMagnetFade * dt);
        }
    }
    transform().SetPosition(p);
}

void CollectableCoin::StopBlinker() {
    if (Disappear) Disappear->Stop();
}

void CollectableCoin::OnTriggerEnter(host::Collider& col) {
    // The search goes up through the parents, so a collider on a child of the plane counts as the
    // plane; anything else is ignored.
    if (hit_ || !col.gameObject().GetComponentInParent<PlayerRoot>(true)) return;
    if (CoinCollider) CoinCollider->SetEnabled(false);
    if (Gfx) Gfx->SetActive(false);
    if (PickUpEffect) {
        PickUpEffect->SetActive(true);
        if (auto* anim = PickUpEffect->GetComponent<host::Animator>()) anim->Play(kPickUpState, -1, 0);
    }
    // Without this the blinker would go on switching its child on and off and end by calling
    // Disabled on a coin already collected.
    StopBlinker();
    hit_ = true;

    // Coins and bundles pay out collectValue_ as an amount and end here; for a gun the same field
    // is a gun id, used below.
    if (Type != CollectableType::Gun) {
        const glm::vec3 at = Gfx ? Gfx->transform().position() : transform().position();
        if (ScoreEffectController* effects = ScoreEffectController::Instance)
            effects->ShootEffect(at, collectValue_, true);
        if (CoinFlier* flier = CoinFlier::Instance) flier->ShootCoins(at, collectValue_);
        return;
    }
    GunController* guns = GunController::Instance;
    // The lookup only serves the note with the gun's name. If there is no such gun or no note
    // display, the buttons below are still set up.
    if (const Gun* gun = guns ? guns->GetGunById(collectValue_) : nullptr; gun && CommonNote::Instance) {
        std::string name = gun->GetName(engine().Get<host::Platform>().localization());
        // std::toupper is undefined for negative values other than EOF, hence the unsigned char
        // parameter.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        CommonNote::Instance->ShowNote(name);
    }
    UIController* ui = UIController::Instance;
    if (!ui || !ui->ControlArea) return;
    ui->ControlArea->SetupGunButtons(collectValue_);
    if (ui->SpecialCollectedInfo) ui->SpecialCollectedInfo->gameObject().SetActive(true);
}

// Leaves hit_ alone, so collected() still reads false for a coin that ran out of time.
void CollectableCoin::Disabled() {
    if (CoinCollider) CoinCollider->SetEnabled(false);
    if (Gfx) Gfx->SetActive(false);
    StopBlinker();
}

HOST_REGISTER_COMPONENT(CollectableCoin);

}  // namespace game
