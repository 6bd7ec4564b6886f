#pragma once
#include "host/platform/Json.hpp"

#include <string_view>

namespace host {
class Engine;
}

namespace game {

// The single door to the analytics service (the engine's platform layer): a named event with
// optional details. Also the table of the game's event names.
class CustomAnalytics {
public:
    static constexpr const char* AD_CHARACTER = "AD_Character";
    static constexpr const char* AD_KEYS = "AD_Keys";
    static constexpr const char* AD_KEYS_RANDOM = "AD_KeysRandom";
    static constexpr const char* AD_REVIVE = "AD_Revive";
    static constexpr const char* UNLOCK_CHARACTER = "UnlockCharacter";
    static constexpr const char* UNLOCK_LEVEL = "UnlockLevel";
    static constexpr const char* OPEN_SHOP = "OpenShop";
    static constexpr const char* SHARE = "Share";
    static constexpr const char* CHECKPOINT = "Checkpoint";
    static constexpr const char* INTERSTITIAL = "Interstitial";
    static constexpr const char* CROSS_PROMO = "CrossPromo";
    static constexpr const char* CROSS_PROMO_OPENED = "CrossPromoOpen";
    static constexpr const char* CROSS_PROMO_OPENED_BUTTON = "CrossPromoOpenButton";

    // details may be null (no details); both go to the service unchanged.
    static void CustomEvent(host::Engine& engine, std::string_view eventName,
                            const host::Json::Value* details = nullptr);
};

}  // namespace game
