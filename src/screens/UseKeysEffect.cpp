/*
 * Puts a count on both labels, switches its object on and lets Update run OffTimer down to switch
 * it off. Calling Show again meanwhile restarts the full time.
 */
#include "screens/UseKeysEffect.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/ui/Text.hpp"

#include <string>

namespace game {

void UseKeysEffect::Bind(host::Fields& f) {
    f("UseText", UseText);
    f("UseText2", UseText2);
    f("OffTimer", OffTimer);
}

void UseKeysEffect::Show(int count) {
    // 3 becomes "+3", while 0 and negative counts get no plus.
    const std::string text = count >= 1 ? "+" + std::to_string(count) : std::to_string(count);
    if (UseText) UseText->SetText(text);
    if (UseText2) UseText2->SetText(text);
    gameObject().SetActive(true);
    OffTimer = kShowSeconds;
}

void UseKeysEffect::Update() {
    // Zero means no countdown is running, so the object is left as it is.
    if (OffTimer <= 0) return;
    OffTimer -= time().deltaTime();
    if (OffTimer <= 0) {
        OffTimer = 0;
        gameObject().SetActive(false);
    }
}

HOST_REGISTER_COMPONENT(UseKeysEffect);

}  // namespace game
