/*
 * Runs the shop pop-up: a coin count that rolls toward the saved balance, a treasure offer that
 * depends on a rewarded video, and the ways out. Update polls SaveGame each frame, so a balance
 * changed elsewhere is picked up without a call.
 */
#include "screens/ShopPopUp.hpp"

#include "host/core/Fields.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "run/Utils.hpp"
#include "screens/End.hpp"
#include "services/AdsIntegration.hpp"

#include <cstdlib>
#include <string>

namespace game {

void ShopPopUp::Bind(host::Fields& f) {
    f("CoinCount", CoinCount);
    f("Treasure", Treasure);
}

std::string ShopPopUp::FormatMoney(std::int32_t money) {
    return money < 1000 ? std::to_string(money) : Utils::ToKMB(money);
}

// Availability is checked only on showing; Update doesn't revisit it while the shop stays open.
void ShopPopUp::OnEnable() {
    moneyAtStart_ = 0;
    host::Show(Treasure, AdsIntegration::Instance &&
                             AdsIntegration::Instance->IsRewardVideoAvailable(AdsIntegration::PlacementTreasureAd));
}

void ShopPopUp::Update() {
    const std::int32_t target = SaveGame::Instance ? SaveGame::Instance->Money : 0;
    if (money_ == target) {
        moneyAtStart_ = money_;
        moneyTimer_ = 0;
        // The text is written at least once, even if the count already equals the balance, as with
        // 0 coins; after that a settled count costs no text update.
        if (written_) return;
    } else if (std::abs(static_cast<std::int64_t>(target) - money_) < 4) {
        money_ = target;
    } else {
        moneyTimer_ += time().deltaTime() / kRollSeconds;
        // Capped at 1 so that the unclamped blend can't run past the target.
        const float t = std::min(moneyTimer_, 1.0f);
        money_ = static_cast<std::int32_t>(host::math::LerpUnclamped(static_cast<float>(money_), static_cast<float>(target), t));
    }
    written_ = true;
    if (CoinCount) CoinCount->SetText(FormatMoney(money_));
}

void ShopPopUp::ButtonClose() {
    UIController* ui = UIController::Instance;
    // Set by a hangar purchase that lacked coins. The hangar is reopened through the end panel and
    // the flag is cleared, so the next ordinary close doesn't open it again.
    if (ui && ui->OpenHangarAfterShop()) {
        if (End* end = ui->EndPopUp ? ui->EndPopUp->GetComponent<End>() : nullptr) end->ButtonHangar();
        ui->SetOpenHangarAfterShop(false);
    }
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

void ShopPopUp::ButtonTreasureAd() {
    if (AdsIntegration::Instance) AdsIntegration::Instance->ShowAdForTreasure();
}

// Opens the treasure pop-up at its opening step before the shop closes.
void ShopPopUp::AdTreasure() {
    if (UIController::Instance) UIController::Instance->ShowTreasurePopUp(TreasureState::Opening);
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

HOST_REGISTER_COMPONENT(ShopPopUp);
HOST_REGISTER_METHOD(ShopPopUp, ButtonClose);
HOST_REGISTER_METHOD(ShopPopUp, ButtonTreasureAd);

}  // namespace game
