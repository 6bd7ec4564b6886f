/*
 * Keeps one selected tab and redraws the whole strip from the guns' lock state whenever it
 * changes. Awake and EnableTab both go through ShowTab, but only EnableTab plays the sound and
 * passes the tab on to the control area.
 */
#include "screens/UpgradeUi.hpp"

#include "aircraft/ControlArea.hpp"
#include "aircraft/Gun.hpp"
#include "aircraft/GunController.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "run/UIController.hpp"

namespace game {

HOST_REGISTER_COMPONENT(UpgradeUi);
HOST_REGISTER_METHOD(UpgradeUi, EnableTab);

void UpgradeUi::Bind(host::Fields& f) {
    f("SelectedIcon", SelectedIcon);
    f("SelectedColor", SelectedColor);
    f("NormalColor", NormalColor);
    f("Tabs", Tabs);
    f("TabImages", TabImages);
    f("ButtonImg", ButtonImg);
    f("Selections", Selections);
    f("LockSprite", LockSprite);
}

void UpgradeUi::Awake() {
    audio_ = GetComponent<host::AudioSource>();
    if (UIController::Instance) control_ = UIController::Instance->ControlArea;
    // Tab 0 shows as selected; no gun is armed until the player picks one.
    ShowTab(0);
}

void UpgradeUi::EnableTab(int i) {
    if (i == tab_) return;
    // A tab_ of -1 means no tab has been shown yet, so that first selection is silent.
    if (tab_ != -1 && audio_) audio_->Play();
    ShowTab(i);
    // Awake leaves control_ null when there is no UIController yet, so the lookup is repeated
    // here.
    if (!control_ && UIController::Instance) control_ = UIController::Instance->ControlArea;
    if (control_) control_->SetupGunButtons(tab_);
}

void UpgradeUi::ShowTab(int i) {
    tab_ = i;
    GunController* guns = GunController::Instance;
    for (std::size_t j = 0; j < Tabs.size(); ++j) {
        // Tabs sets the length of the loop; the other lists may be shorter, so each index is
        // checked against its own list. An id without a gun counts as unlocked.
        const Gun* gun = guns ? guns->GetGunById(static_cast<int>(j)) : nullptr;
        bool locked = gun && gun->IsLocked;
        bool selected = static_cast<int>(j) == tab_;
        if (j < TabImages.size() && TabImages[j]) TabImages[j]->Sprite = locked ? LockSprite : gun ? gun->GunImage : "";
        if (j < Selections.size() && Selections[j]) Selections[j]->SetActive(selected);
        if (Tabs[j]) Tabs[j]->Interactable = !selected && !locked;
        if (j < ButtonImg.size() && ButtonImg[j]) ButtonImg[j]->color = selected ? SelectedColor : NormalColor;
        // With no gun for the selected id, the icon keeps its previous picture.
        if (selected && SelectedIcon && gun) SelectedIcon->Sprite = gun->GunImage;
    }
}

}  // namespace game
