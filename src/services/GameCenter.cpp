/*
 * Holds the sign-in state and passes achievements to a replaceable GameServices object. Requests
 * go out with a callback, and LoggedIn and the stored keys change only when a successful result
 * comes back. The boss and upgrade reports require LoggedIn and end in SubmitAchievement. An
 * achievement that is new to the services sets a stored unseen mark and notifies its listeners;
 * opening the achievements screen clears it.
 */
#include "services/GameCenter.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "persistence/GameDataController.hpp"
#include "services/LocalGameServices.hpp"

#include <algorithm>

namespace game {

GameCenter* GameCenter::Instance = nullptr;

GameCenter::GameCenter() : services_(std::make_unique<LocalGameServices>()) {}

GameCenter::~GameCenter() = default;

void GameCenter::Bind(host::Fields& f) {
    f("AchievementsPopUpTemplate", AchievementsPopUpTemplate);
    f("AchievementsParent", AchievementsParent);
}

void GameCenter::Awake() { Instance = this; }

void GameCenter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The previous services object is destroyed here. Null is accepted, since the methods that send
// requests test for it first.
void GameCenter::SetServices(std::unique_ptr<GameServices> services) { services_ = std::move(services); }

void GameCenter::Authenticate() {
    // While a sign-in is still pending LoggedIn is false, so another call sends another request.
    if (Initialized && LoggedIn) return;
    if (DEBUG) log().Write("SignInClient :: Authenticate");
    Initialized = true;
    if (!services_) return;
    // The result may arrive after this behaviour is gone; the reference then gives null and the
    // result is dropped.
    host::Ref<GameCenter> self(this);
    services_->SignIn([self](const GameServices::Result& result) {
        if (GameCenter* center = self.get()) center->SignedIn(result);
    });
}

void GameCenter::SignedIn(const GameServices::Result& result) {
    if (!result.succeeded) {
        if (DEBUG) log().Warning("Sing in failed: {}", result.message);
        return;
    }
    if (DEBUG) log().Write("SignInClient :: Player is signed");
    LoggedIn = true;
    GameDataController::Save(true, kConnectKey);
}

void GameCenter::ButtonSignOut() {
    if (!services_) return;
    host::Ref<GameCenter> self(this);
    services_->SignOut([self](const GameServices::Result& result) {
        if (GameCenter* center = self.get()) center->SignedOut(result);
    });
}

void GameCenter::SignedOut(const GameServices::Result& result) {
    if (!result.succeeded) {
        if (DEBUG) log().Warning("Sing out failed: {}", result.message);
        return;
    }
    LoggedIn = false;
    if (DEBUG) log().Write("SignInClient :: Player signed out");
    if (GameDataController::Exists(kConnectKey)) GameDataController::Delete(kConnectKey);
}

void GameCenter::ShowAchievementUi() {
    if (!LoggedIn) {
        Authenticate();
        return;
    }
    if (!AchievementsPopUpTemplate || !AchievementsParent) {
        log().Warning("GameCenter: no achievements screen to open");
        return;
    }
    host::GameObject* copy = host::Spawn(AchievementsPopUpTemplate, *AchievementsParent);
    if (!copy) return;
    // Cleared only once the copy exists, so a failed spawn leaves the mark standing.
    SetUnseen(false);
    copy->SetActive(true);
    // Only a copy with a Popup is shrunk to zero before opening; one without it keeps its own
    // scale and is simply active.
    if (host::Popup* popup = copy->GetComponent<host::Popup>()) {
        copy->transform().SetLocalScale({0, 0, 0});
        popup->Open();
    }
}

void GameCenter::SubmitBossAchievement(int boss) {
    if (!LoggedIn) return;
    // Boss levels are numbered from 1; entry 0 of the table is no achievement.
    if (boss < 1 || static_cast<std::size_t>(boss) >= AndroidUBossAchievements.size()) return;
    SubmitAchievement(AndroidUBossAchievements[static_cast<std::size_t>(boss)]);
}

void GameCenter::SubmitUpgradeAchievement(UpgradeType type) {
    if (!LoggedIn) return;
    // Entry 1 is the default for types other than the two tested below; Cannon, for example,
    // reports "Shooter_Upgrade2".
    std::size_t entry = 1;
    if (type == UpgradeType::Cannon) entry = 2;
    if (type == UpgradeType::Imems) entry = 3;
    if (entry < AndroidUpgradeAchievements.size()) SubmitAchievement(AndroidUpgradeAchievements[entry]);
}

void GameCenter::SubmitAchievement(std::string_view achievementId) {
    // Recorded before the request, so the list also holds repeated, failed and unsent unlocks.
    unlocked_.emplace_back(achievementId);
    if (!services_) return;
    // Read before the unlock is requested: afterwards the list could already contain this id, and
    // a new achievement would look old and leave no unseen mark.
    const std::vector<std::string> before = services_->UnlockedAchievements();
    const bool isNew = std::find(before.begin(), before.end(), achievementId) == before.end();
    host::Ref<GameCenter> self(this);
    services_->UnlockAchievement(achievementId, [self, isNew](const GameServices::Result& result) {
        GameCenter* center = self.get();
        if (!center) return;
        if (result.succeeded && isNew) center->SetUnseen(true);
        if (!DEBUG) return;
        if (result.succeeded)
            center->log().Write("SubmitUpgradeAchievement :: Achievement reported");
        else
            center->log().Warning("SubmitUpgradeAchievement :: Failed: {}", result.message);
    });
}

bool GameCenter::HasUnseenAchievement() const {
    // A missing key means false, which is why SetUnseen deletes the key instead of storing false.
    return GameDataController::Exists(kUnseenKey) && GameDataController::Load<bool>(kUnseenKey);
}

void GameCenter::SetUnseen(bool unseen) {
    if (unseen == HasUnseenAchievement()) return;
    if (unseen)
        GameDataController::Save(true, kUnseenKey);
    else
        GameDataController::Delete(kUnseenKey);
    // Sent after the store has changed, so a listener that asks HasUnseenAchievement gets the new
    // value. The early return above keeps unchanged values silent.
    unseenListeners_.Notify();
}

HOST_REGISTER_COMPONENT(GameCenter);
HOST_REGISTER_METHOD(GameCenter, ShowAchievementUi);

}  // namespace game
