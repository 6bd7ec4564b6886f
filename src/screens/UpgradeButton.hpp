#pragma once
#include "aircraft/GunController.hpp"
#include "host/core/Behaviour.hpp"

#include <vector>

namespace host {
class Button;
class Image;
class Text;
}  // namespace host

namespace game {

// One upgrade track on the end panel: its level, value and the price of the next level, and
// the button that buys it. Levels 2 to 6 can be bought; level 6 shows "MAX".
class UpgradeButton : public host::Behaviour {
public:
    static constexpr int kMaxLevel = 6;

    UpgradeType Type = UpgradeType::Cannon;
    host::Text* PriceText = nullptr;
    host::Text* LevelText = nullptr;
    host::Text* ValueText = nullptr;
    host::Button* BuyButton = nullptr;
    std::vector<host::Image*> Steps;  // pip i shows while i < level - 1
    host::GameObject* DisabledObject = nullptr;

    void Bind(host::Fields& f) override;

    void SetupButton(bool fromStart);
    // Buys the next level, when the balance covers it and the track is not at its end.
    void Upgrade();
    // The price `count` levels ahead of the current value.
    int GetCurrentPrize(int count) const;
    // The price at an upgrade value: the gun controller's table, else a formula of the value.
    int GetPrize(int currentUpg) const;
    // Whether a purchase would go through now.
    bool CanBuy() const;
};

}  // namespace game
