/*
 * Prices, shows and sells one gun upgrade track. The price follows from the track's current value
 * in GunController and is compared with the balance in SaveGame. SetupButton redraws the panel
 * from those two, and Upgrade changes both and then calls SetupButton again, so the panel shows
 * the next price.
 */
#include "screens/UpgradeButton.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "run/Localize.hpp"
#include "run/UIController.hpp"
#include "run/Utils.hpp"
#include "screens/End.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

void UpgradeButton::Bind(host::Fields& f) {
    f("Type", Type);
    f("PriceText", PriceText);
    f("LevelText", LevelText);
    f("ValueText", ValueText);
    f("BuyButton", BuyButton);
    f("Steps", Steps);
    f("DisabledObject", DisabledObject);
}

int UpgradeButton::GetPrize(int currentUpg) const {
    if (GunController::Instance) {
        const int p = GunController::Instance->GetPrize(Type);
        if (p != -1) return p;
    }
    // Used without a gun controller or when it answers -1. For a value of 10, x is 10.8 and 6 +
    // 11.664 rounds up to 18, so the price is 190; for 0 it is 40.
    const float u = static_cast<float>(currentUpg);
    const float x = (u + 8) * 0.6f;
    return static_cast<int>(std::ceil(u * 0.6f + x * x / 10)) * 10 + 10;
}

int UpgradeButton::GetCurrentPrize(int count) const {
    const float value = GunController::Instance ? GunController::Instance->GetUpgradeF(Type) : 0;
    // A fractional value is rounded up before count is added: 10.2 with count 0 is priced as 11.
    return GetPrize(count + static_cast<int>(std::ceil(value)));
}

bool UpgradeButton::CanBuy() const {
    const SaveGame* save = SaveGame::Instance;
    const GunController* guns = GunController::Instance;
    if (!save || !guns) return false;
    return guns->GetUpgrade(Type) < kMaxLevel && save->Money >= GetCurrentPrize(0);
}

void UpgradeButton::SetupButton(bool) {
    const SaveGame* save = SaveGame::Instance;
    const GunController* guns = GunController::Instance;
    if (!save || !guns) return;
    const int level = guns->GetUpgrade(Type);
    const int price = GetCurrentPrize(0);
    const bool affordable = save->Money >= price;
    host::Show(DisabledObject, !affordable);
    if (BuyButton) BuyButton->Interactable = affordable;
    // The end of the track overrides the affordable state set above, so the button stays blocked
    // however large the balance is.
    if (level >= kMaxLevel) {
        if (PriceText) PriceText->SetText(Localize::Translate(engine(), "MAX"));
        host::Show(DisabledObject, true);
        if (BuyButton) BuyButton->Interactable = false;
    } else if (PriceText) {
        PriceText->SetText(Utils::ToKMB(price));
    }
    // At level 3 pips 0 and 1 are on; at level 1 none is.
    for (std::size_t i = 0; i < Steps.size(); ++i)
        if (Steps[i]) Steps[i]->SetEnabled(static_cast<int>(i) < level - 1);
    if (LevelText) LevelText->SetText(fmt::format("{} {}", Localize::Translate(engine(), "LVL"), level));
    if (ValueText) ValueText->SetText(fmt::format("{:.1f}%", guns->GetUpgradeF(Type)));
}

void UpgradeButton::Upgrade() {
    // Checked again at the moment of the tap: the balance never goes below zero and a track
    // at its end is never bought past it.
    SaveGame* save = SaveGame::Instance;
    GunController* guns = GunController::Instance;
    // CanBuy is false when either instance is null, so both pointers can be used below without
    // another test.
    if (!CanBuy()) {
        SetupButton(false);
        return;
    }
    // Read before the upgrade, because the price depends on the track's value; the end panel is
    // told this same figure.
    const int price = GetCurrentPrize(0);
    save->Money -= price;
    guns->Upgrade(Type, 10);
    if (UIController::Instance)
        if (End* end = UIController::Instance->end()) end->UpgradeDone(price);
    SetupButton(false);
    // Saved last, once the coins are taken and the track has been raised.
    save->SaveStats();
}

HOST_REGISTER_COMPONENT(UpgradeButton);
HOST_REGISTER_METHOD(UpgradeButton, Upgrade);

}  // namespace game
