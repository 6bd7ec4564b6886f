/*
 * Fills a gun's two labels from GunController, choosing between an unlock price and an upgrade
 * price. Without a controller the labels keep their text.
 */
#include "screens/UpgradeItem.hpp"

#include "aircraft/Gun.hpp"
#include "aircraft/GunController.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "run/Localize.hpp"

#include <fmt/format.h>

namespace game {

void UpgradeItem::Bind(host::Fields& f) {
    f("Prize", Prize);
    f("Description", Description);
}

void UpgradeItem::SetDetails(int id) {
    GunController* guns = GunController::Instance;
    if (!guns) return;
    const Gun* gun = id > 0 ? guns->GetGunById(id - 1) : nullptr;
    if (gun && gun->IsLocked) {
        if (Description) Description->SetText(Localize::Translate(engine(), "LOCKED"));
        if (Prize) Prize->SetText(fmt::format("{}", gun->UnlockPrize));
        return;
    }
    // An id above 0 with no matching gun counts as 0 upgrades and reads as level 1.
    const int n = id == 0 ? guns->DefaultGunUpgrade : gun ? gun->Upgraded : 0;
    if (Description) Description->SetText(fmt::format("[{} {}]", Localize::Translate(engine(), "LVL"), n + 1));
    // The price grows by 123 per upgrade: 123 at n = 0, 369 at n = 2, where the label shows level
    // 3.
    if (Prize) Prize->SetText(fmt::format("{}", 123 * n + 123));
}

HOST_REGISTER_COMPONENT(UpgradeItem);
HOST_REGISTER_METHOD(UpgradeItem, SetDetails);

}  // namespace game
