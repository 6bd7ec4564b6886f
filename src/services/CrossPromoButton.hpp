#pragma once
#include "host/core/Behaviour.hpp"
#include "services/CrossPromo.hpp"

namespace host {
class Button;
class GameObject;
class RawImage;
}  // namespace host

namespace game {

// A promotion on a screen: a picture button showing a random promotion the player has not
// opened, with a shine behind it, hidden while there is none. "encount" keeps its show
// counter; ShowCounter is the designer's threshold below which it keeps looking, once a
// second, for a promotion that became ready while the screen was open.
class CrossPromoButton : public host::Behaviour {
public:
    static constexpr const char* CounterKey = "encount";

    int ShowCounter = 0;
    host::Button* openButton = nullptr;
    host::RawImage* promoImage = nullptr;
    host::GameObject* shine = nullptr;

    CrossPromo::PromoDetails current;
    int promoEnableCounter = 0;
    float mapTimer = 0;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void EnableItems(bool enable);
    void ShowPromo();
    void OpenPromo();  // the button's click
};

}  // namespace game
