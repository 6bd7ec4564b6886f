/*
 * Shows one random unopened promotion on the home screen. ShowPromo has two ways in: OnEnable
 * calls it depending on a stored count of showings, and CrossPromo calls it once its list is
 * ready, without looking at that count.
 */
#include "services/CrossPromoButtonHome.hpp"

#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/RawImage.hpp"
#include "persistence/GameDataController.hpp"

namespace game {

void CrossPromoButtonHome::Bind(host::Fields& f) {
    f("ButtonStoragePrefixx", ButtonStoragePrefixx);
    f("promoObject", promoObject);
    f("openButton", openButton);
    f("promoImage", promoImage);
}

void CrossPromoButtonHome::Awake() { EnableItems(false); }

void CrossPromoButtonHome::EnableItems(bool enable) {
    if (openButton) openButton->Interactable = enable;
    if (promoObject) promoObject->SetActive(enable);
}

void CrossPromoButtonHome::OnEnable() {
    // On the first showing the key is absent, so the button stays hidden and 1 is stored. The
    // second showing loads 1, tries a promotion and stores 2.
    if (GameDataController::Exists(ButtonStoragePrefixx)) {
        promoEnableCounter = GameDataController::Load<std::int32_t>(ButtonStoragePrefixx);
        if (promoEnableCounter <= 0) {
            EnableItems(false);
        } else {
            ShowPromo();
        }
    } else {
        promoEnableCounter = 0;
        EnableItems(false);
    }
    // Raised after the decision, so the test above sees only earlier showings.
    ++promoEnableCounter;
    GameDataController::Save(std::int32_t{promoEnableCounter}, ButtonStoragePrefixx);
}

void CrossPromoButtonHome::ShowPromo() {
    CrossPromo* promo = CrossPromo::Instance;
    if (!promo) return;
    std::vector<CrossPromo::PromoDetails> promos = promo->GetCrossPromos();
    if (promos.empty()) return;
    current = promos[static_cast<std::size_t>(random().Range(0, static_cast<int>(promos.size())))];
    if (promoImage) promoImage->Loaded = current.Image;
    EnableItems(true);
}

void CrossPromoButtonHome::OpenPromo() {
    CrossPromo* promo = CrossPromo::Instance;
    if (!promo || current.Id.empty()) return;
    log().Info("promo open {}", current.StoreURL);
    promo->OpenPromoFromButton(current);
    // The promotion now counts as opened, so it is hidden at once.
    EnableItems(false);
}

HOST_REGISTER_COMPONENT(CrossPromoButtonHome);
HOST_REGISTER_METHOD(CrossPromoButtonHome, OpenPromo);

}  // namespace game
