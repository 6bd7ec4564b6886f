#pragma once
#include "host/core/Behaviour.hpp"

#include <cstdint>

namespace host {
class GameObject;
class Text;
}  // namespace host

namespace game {

// The shop pop-up: the coin balance, rolling up from 0 each time a fresh copy opens, and a
// treasure box for a rewarded video (shown only while a "Treasure" video is ready). A
// "Treasure" reward while the shop is open opens a treasure pop-up on its box and closes the shop.
class ShopPopUp : public host::Behaviour {
public:
    static constexpr float kRollSeconds = 1.5f;

    host::Text* CoinCount = nullptr;
    host::GameObject* Treasure = nullptr;

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void Update() override;

    void ButtonClose();
    void ButtonTreasureAd();
    void AdTreasure();

    // The counter's text for a balance: plain below 1000, the short form from 1000 up.
    static std::string FormatMoney(std::int32_t money);
    std::int32_t shownMoney() const { return money_; }

private:
    std::int32_t money_ = 0;
    std::int32_t moneyAtStart_ = 0;
    float moneyTimer_ = 0;
    bool written_ = false;
};

}  // namespace game
