#pragma once
#include "host/core/Behaviour.hpp"
#include "services/CrossPromo.hpp"

#include <string>

namespace host {
class Button;
class GameObject;
class RawImage;
}  // namespace host

namespace game {

// The promotion on the home screen: from the second showing of that screen on, a random
// promotion the player has not opened yet. The key named by ButtonStoragePrefixx counts the
// showings.
class CrossPromoButtonHome : public host::Behaviour {
public:
    std::string ButtonStoragePrefixx = "CPButtonCounter";
    host::GameObject* promoObject = nullptr;
    host::Button* openButton = nullptr;
    host::RawImage* promoImage = nullptr;

    CrossPromo::PromoDetails current;
    int promoEnableCounter = 0;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    void EnableItems(bool enable);
    void ShowPromo();
    void ShowWhenLoaded() { ShowPromo(); }
    void OpenPromo();  // the button's click
};

}  // namespace game
