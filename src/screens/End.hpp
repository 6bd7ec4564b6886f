#pragma once
#include "host/core/Behaviour.hpp"
#include "screens/RollingCounter.hpp"

#include <vector>

namespace host {
class Animator;
class Text;
}  // namespace host

namespace game {

class PlaneHangarObject;
class UpgradeButton;

// The end panel over the map between runs: the rolling coin balance, one upgrade button per
// upgrade track, the selected plane (a button into the hangar) and the shop. It also builds
// the hangar's entries once per launch, because it owns the plane models.
class End : public host::Behaviour {
public:
    static constexpr float kCloseDelay = 0.5f;
    static constexpr int kShortFrom = 9900;  // the balance switches to the short form here

    host::Animator* PopUpAnim = nullptr;
    std::vector<UpgradeButton*> Buttons;
    host::Transform* ButtonPlanesRoot = nullptr;  // child i is plane i's model
    PlaneHangarObject* HangarObject = nullptr;    // the entry copied once per plane, then destroyed
    host::Text* CoinCount = nullptr;
    host::GameObject* Planes = nullptr;            // the hangar panel
    host::Text* MoneySpentEffect = nullptr;        // "-{price}" after a purchase
    bool FailedScreen = false;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Builds the hangar's entries from the plane models, then the hangar and the buttons.
    void SetupEndAndHangars();
    // Refreshes every upgrade button (the flag is passed on).
    void SetupButtons(bool fromStart);
    // Shows the model of the selected plane only.
    void SetupPlaneButton();
    // After a purchase: the price pop-up and the buttons.
    void UpgradeDone(int prize);
    void ButtonHangar();
    void ButtonShop();
    // Plays "Close" and hides the panel 0.5 s later.
    void Close();

    int buttonSetups() const { return buttonSetups_; }
    const RollingCounter& counter() const { return counter_; }

private:
    host::Sequence WaitAndHide();
    void BuildHangarEntries();
    void ShowBalance();

    host::Animator* animator_ = nullptr;
    RollingCounter counter_;
    int buttonSetups_ = 0;
};

}  // namespace game
