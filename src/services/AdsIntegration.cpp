/*
 * Links the ad service with the game's screens. Start registers two listeners before it
 * initialises the service; a request then mutes the game and starts a video, and the reward and
 * closed reports come back through the listeners. No requester is remembered: a report goes to the
 * screen that is shown when it arrives, and is dropped if none fits. Both handlers end by
 * unmuting, so the sound returns whichever report comes first.
 */
#include "services/AdsIntegration.hpp"

#include "host/core/Fields.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/platform/Platform.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/ContinuePopup.hpp"
#include "screens/MenuTreasurePopUpController.hpp"
#include "screens/ShopPopUp.hpp"
#include "screens/VictoryScreen.hpp"
#include "services/CustomAnalytics.hpp"

#include <cctype>

namespace game {

AdsIntegration* AdsIntegration::Instance = nullptr;

namespace {
// Null unless the pop-up is active together with its parents, so callers ignore one that exists
// but is hidden.
ContinuePopup* ShownContinue() {
    UIController* ui = UIController::Instance;
    ContinuePopup* popup = ui ? ui->EndlessContinuePopup : nullptr;
    return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
}

VictoryScreen* ShownVictory() {
    UIController* ui = UIController::Instance;
    if (!ui || !host::Shown(ui->VictoryPopUp)) return nullptr;
    return ui->VictoryPopUp->GetComponent<VictoryScreen>();
}

void Mute(bool mute) {
    if (UIController::Instance) UIController::Instance->Mute(mute);
}
}  // namespace

void AdsIntegration::Bind(host::Fields& f) { f("AppKey", AppKey); }

void AdsIntegration::Awake() { Instance = this; }

host::RewardedAds& AdsIntegration::ads() { return engine().Get<host::Platform>().ads(); }

bool AdsIntegration::IsValidAppKey(std::string_view key) {
    if (key.size() != 8) return false;
    // The cast is needed because isxdigit is undefined for negative char values. "12ab34cg" has
    // the right length but fails at its last letter.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

void AdsIntegration::Start() {
    // The listeners reach this behaviour through Instance, so a report that arrives after it
    // is gone does nothing.
    rewardedListener_ = ads().AddRewardedListener([](std::string_view placement) {
        if (Instance) Instance->HandleReward(placement);
    });
    closedListener_ = ads().AddClosedListener([] {
        if (Instance) Instance->HandleClosed();
    });
    // The check only reports; Init gets the key either way.
    if (!IsValidAppKey(AppKey))
        log().Error("AdsIntegration.AppKey: '{}' is not 8 hexadecimal characters", AppKey);
    ads().Init(AppKey, kRewardedVideoUnit);
    // A consent kept in the save is passed on again at each start.
    if (SaveGame::Instance && SaveGame::Instance->Consensus > 0) AcceptConsensus();
}

void AdsIntegration::OnApplicationPause(bool paused) { ads().OnApplicationPause(paused); }

void AdsIntegration::OnDestroy() {
    // An id of 0 means Start never registered the listener, so there is nothing to remove.
    if (rewardedListener_) ads().RemoveListener(rewardedListener_);
    if (closedListener_) ads().RemoveListener(closedListener_);
    // Another instance may have taken over in its own Awake; its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

void AdsIntegration::AcceptConsensus() { ads().SetConsent(true); }

bool AdsIntegration::IsRewardVideoAvailable(std::string_view placement) const {
    host::RewardedAds& service = engine().Get<host::Platform>().ads();
    return service.IsRewardedVideoAvailable() && !service.IsRewardedVideoPlacementCapped(placement);
}

void AdsIntegration::Show(std::string_view placement, const char* analyticsEvent) {
    // Leaving before Mute matters: without a video no report would follow to unmute the game.
    if (!IsRewardVideoAvailable(placement)) return;
    Mute(true);
    ads().ShowRewardedVideo(placement);
    CustomAnalytics::CustomEvent(engine(), analyticsEvent);
}

// The pop-up is told before the video starts, and only under the same test that Show repeats.
void AdsIntegration::ShowAdForContinue() {
    // The continue offer counts the reward and the close of this very video.
    if (ContinuePopup* popup = ShownContinue(); popup && IsRewardVideoAvailable(PlacementContinueAd))
        popup->VideoStarted();
    Show(PlacementContinueAd, "AD_CONTINUE");
}

void AdsIntegration::ShowAdForTripler() { Show(PlacementTriplerAd, "AD_TRIPLER"); }

void AdsIntegration::ShowAdForTreasure() { Show(PlacementTreasureAd, "AD_TREASURE"); }

void AdsIntegration::HandleReward(std::string_view placement) {
    if (placement == PlacementTriplerAd) {
        // The victory screen wins when both are shown; the continue pop-up gets the tripler reward
        // only without it.
        if (VictoryScreen* victory = ShownVictory())
            victory->AdTriplerReward();
        else if (ContinuePopup* popup = ShownContinue())
            popup->AdTriplerReward();
    } else if (placement == PlacementTreasureAd) {
        // The shop comes first: a treasure pop-up behind it waits.
        if (ShopPopUp* shop = engine().FindObjectOfType<ShopPopUp>())
            shop->AdTreasure();
        else if (MenuTreasurePopUpController* treasure = engine().FindObjectOfType<MenuTreasurePopUpController>())
            treasure->AdReward();
    } else if (placement == PlacementContinueAd) {
        if (ContinuePopup* popup = ShownContinue()) popup->AdReward();
    }
    Mute(false);
}

void AdsIntegration::HandleClosed() {
    // The report carries no placement, so a shown continue pop-up also hears the close of a
    // tripler video.
    if (ContinuePopup* popup = ShownContinue()) popup->CloseContinueAd();
    Mute(false);
}

HOST_REGISTER_COMPONENT(AdsIntegration);

}  // namespace game
