/*
 * Shows one hangar plane as selected, selectable or for sale, and carries out the purchase.
 * SetSelected derives the buttons from the selection and the ownership flags in SaveGame, so those
 * flags must be up to date before it runs. ButtonBuy pays, marks the plane owned and goes on
 * through ButtonActivate, which makes it the current plane and updates its sibling entries. When
 * coins are short, it sends the player to the shop instead.
 */
#include "screens/PlaneHangarObject.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/render/ParticleSystem.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "persistence/GPSSaveGame.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/End.hpp"
#include "screens/PlaneSelector.hpp"

#include <fmt/format.h>

namespace game {

namespace {
constexpr float kUnlockEffectSeconds = 1.4f;

// Maps a plane number to its field in the save record. Plane 0 has no flag and gives null, so
// callers must test the result.
std::int32_t* OwnershipFlag(SaveGame& save, int plane) {
    switch (plane) {
        case 1: return &save.Plane1;
        case 2: return &save.Plane2;
        case 3: return &save.Plane3;
        case 4: return &save.Plane4;
        default: return nullptr;
    }
}
}  // namespace

void PlaneHangarObject::Bind(host::Fields& f) {
    f("Name", Name);
    f("Prize", Prize);
    f("PriceObject", PriceObject);
    f("BuyButton", BuyButton);
    f("SelectButton", SelectButton);
    f("SelectedObject", SelectedObject);
    f("UnlockAnim", UnlockAnim);
    f("PlaneRoot", PlaneRoot);
    f("Extras", Extras);
    f("PrizeAmount", PrizeAmount);
    f("ExtraFeature", ExtraFeature);
    f("PlaneIndex", PlaneIndex);
}

void PlaneHangarObject::OnEnable() { Refresh(); }

// The selection is left alone until SetIndex has run, because PlaneIndex may not be the entry's
// real number before that. The price is padded to three digits: 50 shows as "050", 1200 stays
// "1200".
void PlaneHangarObject::Refresh() {
    if (IndexSet) SetSelected(PlayerRoot::Instance && PlaneIndex == PlayerRoot::Instance->CurrentPlane);
    if (Prize) Prize->SetText(fmt::format("{:03}", PrizeAmount));
    for (const ExtraFeatureObject& badge : Extras) host::Show(badge.ExtraObject, badge.ExtraType == ExtraFeature);
}

void PlaneHangarObject::SetIndex(int index) {
    PlaneIndex = index;
    IndexSet = true;
}

bool PlaneHangarObject::IsOpen() const {
    SaveGame* save = SaveGame::Instance;
    const std::int32_t* owned = save ? OwnershipFlag(*save, PlaneIndex) : nullptr;
    return owned && *owned > 0;
}

void PlaneHangarObject::SetSelected(bool selected) {
    host::Show(SelectedObject, selected);
    // Plane 0 is never for sale, although IsOpen is false for it. An owned plane that is not
    // selected gets the select button, and a selected one gets neither button.
    const bool buy = PlaneIndex > 0 && !IsOpen();
    host::Show(BuyButton, buy);
    host::Show(PriceObject, buy);
    host::Show(SelectButton, !selected && !buy);
    std::vector<host::ParticleSystem*> particles;
    // Inactive children must be found too, since an earlier call with false switched these objects
    // off.
    gameObject().GetComponentsInChildren(particles, true);
    for (host::ParticleSystem* p : particles) p->gameObject().SetActive(selected);
}

// PlayerRoot is changed first, so the end panel's plane button is set up after the new choice.
// Then every sibling entry is updated, which clears the mark on the plane selected before.
void PlaneHangarObject::ButtonActivate() {
    if (PlayerRoot::Instance) PlayerRoot::Instance->SetPlane(PlaneIndex);
    if (UIController::Instance)
        if (End* end = UIController::Instance->end()) end->SetupPlaneButton();
    host::Transform* parent = transform().parent();
    if (!parent) {
        SetSelected(true);
        return;
    }
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* entry = parent->GetChild(i)->gameObject().GetComponent<PlaneHangarObject>())
            entry->SetSelected(entry == this);
}

void PlaneHangarObject::ButtonBuy() {
    SaveGame* save = SaveGame::Instance;
    if (!save) return;
    // The balance is read at the moment of the tap, so two quick taps never spend twice.
    if (save->Money >= PrizeAmount && PrizeAmount >= 0) {
        // The flag is set before ButtonActivate so that SetSelected already sees the plane as
        // owned and hides the price. Saving comes last, when coins, ownership and selection have
        // all changed.
        save->Money -= PrizeAmount;
        if (std::int32_t* owned = OwnershipFlag(*save, PlaneIndex)) *owned = 1;
        ButtonActivate();
        SetSelected(true);
        UnlockEffect();
        save->SaveStats();
        if (GPSSaveGame::Instance) GPSSaveGame::Instance->SaveNow();
        return;
    }
    // The flag makes the shop's ButtonClose lead back to the hangar, so the hangar can close here.
    if (UIController* ui = UIController::Instance) {
        ui->SetOpenHangarAfterShop(true);
        ui->ShowShop();
    }
    if (PlaneSelector* selector = GetComponentInParent<PlaneSelector>(true)) selector->ButtonClose();
}

void PlaneHangarObject::UnlockEffect() {
    if (!UnlockAnim) return;
    UnlockAnim->gameObject().SetActive(true);
    UnlockAnim->SetEnabled(true);
    UnlockAnim->Play("LevelUnlockEffect", -1, 0);
    StartSequence(HideUnlockEffect());
}

// UnlockAnim is tested again because it may have gone during the 1.4 s wait.
host::Sequence PlaneHangarObject::HideUnlockEffect() {
    co_await host::WaitSeconds(time(), kUnlockEffectSeconds);
    if (UnlockAnim) UnlockAnim->gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(PlaneHangarObject);
HOST_REGISTER_METHOD(PlaneHangarObject, ButtonBuy);
HOST_REGISTER_METHOD(PlaneHangarObject, ButtonActivate);

}  // namespace game
