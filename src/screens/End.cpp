/*
 * Drives the end panel: a coin balance that rolls towards the saved money, the upgrade buttons and
 * the model of the selected plane. SetupEndAndHangars has to build the hangar entries before
 * Hangar::Setup collects them. After that, each opening restarts the counter and refreshes the
 * buttons, and Update steps the counter every frame. Without a SaveGame, opening and updating do
 * nothing.
 */
#include "screens/End.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/Hangar.hpp"
#include "screens/PlaneHangarObject.hpp"
#include "screens/UpgradeButton.hpp"

#include <fmt/format.h>

namespace game {

void End::Bind(host::Fields& f) {
    f("PopUpAnim", PopUpAnim);
    f("Buttons", Buttons);
    f("ButtonPlanesRoot", ButtonPlanesRoot);
    f("HangarObject", HangarObject);
    f("CoinCount", CoinCount);
    f("Planes", Planes);
    f("MoneySpentEffect", MoneySpentEffect);
    f("FailedScreen", FailedScreen);
}

void End::Awake() { animator_ = GetComponent<host::Animator>(); }

void End::OnEnable() {
    if (!SaveGame::Instance) return;
    if (PopUpAnim) PopUpAnim->Play("Open", -1, 0);
    counter_.Restart();
    ShowBalance();
    // FailedScreen holds for one opening only. A caller clears it beforehand to have the stats
    // saved, and setting it back to true makes the next opening count as failed unless it is
    // cleared again.
    if (!FailedScreen) SaveGame::Instance->SaveStats();
    FailedScreen = true;
    SetupButtons(true);
    SetupPlaneButton();
}

void End::ShowBalance() {
    if (CoinCount) CoinCount->SetText(RollingCounter::Format(counter_.shown, kShortFrom));
}

void End::Update() {
    if (!SaveGame::Instance) return;
    switch (counter_.Step(SaveGame::Instance->Money, time().deltaTime())) {
        case RollingCounter::Result::Settled: break;
        // The buttons are refreshed when the counter snaps, not on each rolling frame, where only
        // the balance text changes.
        case RollingCounter::Result::Snapped:
            ShowBalance();
            SetupButtons(false);
            break;
        case RollingCounter::Result::Rolled: ShowBalance(); break;
    }
}

// Once the template is gone HangarObject is null, so later calls skip the building but still
// refresh the hangar and the buttons.
void End::SetupEndAndHangars() {
    if (HangarObject) BuildHangarEntries();
    if (Planes)
        if (Hangar* hangar = Planes->GetComponent<Hangar>()) hangar->Setup();
    SetupButtons(true);
}

// One entry per plane model, each holding a copy of its model; the entry template goes, so a
// second call builds nothing.
void End::BuildHangarEntries() {
    host::GameObject& entryTemplate = HangarObject->gameObject();
    host::Transform* parent = entryTemplate.transform().parent();
    if (ButtonPlanesRoot) {
        for (int i = 0; i < ButtonPlanesRoot->childCount(); ++i) {
            host::GameObject& entryGo = host::Spawn(entryTemplate, parent);
            entryGo.SetActive(true);
            PlaneHangarObject* entry = entryGo.GetComponent<PlaneHangarObject>();
            if (entry && entry->PlaneRoot) {
                host::GameObject& model = host::Spawn(ButtonPlanesRoot->GetChild(i)->gameObject(), entry->PlaneRoot);
                // The source model may be hidden, since SetupPlaneButton leaves only the current
                // plane's model active, so the copy is switched on explicitly.
                model.SetActive(true);
            }
            if (!entry) continue;
            entry->SetIndex(i);
            if (PlayerRoot::Instance) entry->SetSelected(i == PlayerRoot::Instance->CurrentPlane);
        }
    }
    // Hangar::Setup runs right after this and skips inactive children, so the template must not
    // count as a plane. The pointer is cleared before the object it belongs to is destroyed.
    entryTemplate.SetActive(false);
    HangarObject = nullptr;
    host::DestroyImmediate(entryTemplate);
}

void End::SetupButtons(bool fromStart) {
    ++buttonSetups_;
    for (UpgradeButton* button : Buttons)
        if (button) button->SetupButton(fromStart);
}

// Without a PlayerRoot plane 0 is shown. An index beyond the last child hides every model.
void End::SetupPlaneButton() {
    if (!ButtonPlanesRoot) return;
    const int current = PlayerRoot::Instance ? PlayerRoot::Instance->CurrentPlane : 0;
    for (int i = 0; i < ButtonPlanesRoot->childCount(); ++i)
        ButtonPlanesRoot->GetChild(i)->gameObject().SetActive(i == current);
}

void End::UpgradeDone(int prize) {
    if (MoneySpentEffect) {
        host::GameObject& effect = MoneySpentEffect->gameObject();
        effect.SetActive(false);
        MoneySpentEffect->SetText(fmt::format("-{}", prize));
        effect.SetActive(true);  // so its animation starts again
    }
    SetupButtons(false);
}

void End::ButtonHangar() { host::Show(Planes, true); }

void End::ButtonShop() {
    if (UIController::Instance) UIController::Instance->ShowShop();
}

void End::Close() {
    if (animator_) animator_->Play("Close", -1, 0);
    // A sequence is started only on an active panel; an inactive one is already out of sight and
    // needs no delayed hide.
    if (!gameObject().activeInHierarchy()) return;
    StartSequence(WaitAndHide());
}

host::Sequence End::WaitAndHide() {
    // The delay leaves the "Close" animation time to show before the object is deactivated.
    co_await host::WaitSeconds(time(), kCloseDelay);
    gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(End);
HOST_REGISTER_METHOD(End, ButtonHangar);
HOST_REGISTER_METHOD(End, ButtonShop);

}  // namespace game
