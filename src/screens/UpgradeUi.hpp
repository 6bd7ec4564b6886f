#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <string>
#include <vector>

namespace host {
class AudioSource;
class Button;
class Image;
}  // namespace host

namespace game {

class ControlArea;

// The tab strip of the special guns on the upgrade screen: one tab per gun id. Selecting a
// tab recolours the strip, shows the gun's picture and tells the control area which gun's
// buttons to show.
class UpgradeUi : public host::Behaviour {
public:
    host::Image* SelectedIcon = nullptr;
    host::Color SelectedColor{1.0f, 0.62f, 0.11f, 1};  // accent orange
    host::Color NormalColor{0.08f, 0.13f, 0.24f, 0.9f};  // panel navy
    std::vector<host::Button*> Tabs;                    // index = gun id
    std::vector<host::Image*> TabImages;
    std::vector<host::Image*> ButtonImg;
    std::vector<host::GameObject*> Selections;
    std::string LockSprite = "lock";  // the picture of a locked gun's tab

    void Bind(host::Fields& f) override;
    void Awake() override;

    // Selects tab i and arms its gun on the control area; selecting the selected tab changes
    // nothing.
    void EnableTab(int i);
    void ShowTabs(bool upgradeMenuOn) {}  // kept for callers; the strip is always shown
    int selectedTab() const { return tab_; }

private:
    // Recolours the strip for tab i.
    void ShowTab(int i);

    int tab_ = -1;
    host::AudioSource* audio_ = nullptr;
    ControlArea* control_ = nullptr;
};

}  // namespace game
