/*
 * Offers one random unopened promotion on a picture button that stays disabled until ShowPromo
 * finds one. OnEnable tries at once, and Update can try again while the screen is open; both
 * depend on the list that CrossPromo loads.
 */
#include "services/CrossPromoButton.hpp"

#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/RawImage.hpp"
#include "persistence/GameDataController.hpp"

namespace game {

void CrossPromoButton::Bind(host::Fields& f) {
    f("ShowCounter", ShowCounter);
    f("openButton", openButton);
    f("promoImage", promoImage);
    f("shine", shine);
}

void CrossPromoButton::Awake() { EnableItems(false); }

void CrossPromoButton::EnableItems(bool enable) {
    if (openButton) openButton->Interactable = enable;
    if (promoImage) promoImage->SetEnabled(enable);
    if (shine) shine->SetActive(enable);
    mapTimer = 0;
}

void CrossPromoButton::OnEnable() {
    promoEnableCounter =
        GameDataController::Exists(CounterKey) ? GameDataController::Load<std::int32_t>(CounterKey) + 1 : 1;
    ShowPromo();
}

void CrossPromoButton::OnDisable() { mapTimer = 0; }

void CrossPromoButton::Update() {
    CrossPromo* promo = CrossPromo::Instance;
    // The search goes on only while ShowCounter is below the counter: -3 passes against -2, while
    // 0 does not.
    if (!promo || !promo->IsReady || ShowCounter >= promoEnableCounter) return;
    mapTimer += time().deltaTime();
    // An enabled image means a promotion is already up, so it is not swapped while the player
    // looks at it.
    if (mapTimer > 1 && promoImage && !promoImage->enabled()) {
        mapTimer = 0;
        ShowPromo();
    }
}

void CrossPromoButton::ShowPromo() {
    CrossPromo* promo = CrossPromo::Instance;
    if (!promo) return;
    std::vector<CrossPromo::PromoDetails> promos = promo->GetCrossPromos();
    // The counter becomes -2 in memory and in the store even when no promotion is found below.
    promoEnableCounter = -2;
    GameDataController::Save(std::int32_t{-2}, CounterKey);
    if (promos.empty()) return;
    current = promos[static_cast<std::size_t>(random().Range(0, static_cast<int>(promos.size())))];
    if (promoImage) promoImage->Loaded = current.Image;
    EnableItems(true);
}

void CrossPromoButton::OpenPromo() {
    CrossPromo* promo = CrossPromo::Instance;
    // current has no Id until ShowPromo has picked a promotion.
    if (!promo || current.Id.empty()) return;
    log().Info("promo open {}", current.StoreURL);
    promo->OpenPromoFromButton(current);
}

HOST_REGISTER_COMPONENT(CrossPromoButton);
HOST_REGISTER_METHOD(CrossPromoButton, OpenPromo);

}  // namespace game
