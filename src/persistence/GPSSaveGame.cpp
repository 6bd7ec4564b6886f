/*
 * Keeps the player's progress in step with a snapshot in the platform's saved-games store. Uploads
 * pack the save game, the wave controller and the gun controller into one JSON text; downloads are
 * parsed, compared by save date and merged back into the same three objects. SaveNow holds an
 * upload back until the stored snapshot has been dealt with, so that unread progress is not
 * overwritten, and SyncDone then releases it. The snapshot is read either by the start-up check,
 * which asks the player about newer data, or by SetICloud, which merges without asking. Store
 * requests answer through callbacks, which reach the component through a host::Ref and stop when
 * it gives null.
 */
#include "persistence/GPSSaveGame.hpp"

#include "aircraft/GunController.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Dialog.hpp"
#include "levels/WaveController.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/LevelStorage.hpp"
#include "services/GameCenter.hpp"

#include <fmt/format.h>

#include <exception>

namespace game {

GPSSaveGame* GPSSaveGame::Instance = nullptr;

void GPSSaveGame::Bind(host::Fields& f) { f("DEBUG", DEBUG); }

// Sets the flag that SaveRequest, LoadSavedGames and SetICloud test, so those three do nothing
// before this has run.
void GPSSaveGame::Awake() {
    Instance = this;
    _cloudInitialized = true;
}

// Clears the pointer only while it still names this object; a later instance that has already
// replaced it stays registered.
void GPSSaveGame::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The start-up check, once per launch, when the player is signed in with cloud saving on:
// the sign-in may come only after the game scene has started. Looked at when the sign-in
// state turns to signed in, so a steady frame reads nothing from the store.
void GPSSaveGame::Update() {
    const bool signedIn = GameCenter::Instance && GameCenter::Instance->LoggedIn;
    const bool justSignedIn = signedIn && !wasSignedIn_;
    // Stored before the test below, so one sign-in gives one attempt. If cloud saving is off in
    // that frame, the attempt is used up but startupChecked_ stays false, and the next change to
    // signed in tries again.
    wasSignedIn_ = signedIn;
    if (justSignedIn && !startupChecked_ && !iCloudDisabled()) LoadSavedGames(false);
}

host::SavedGames& GPSSaveGame::savedGames() { return engine().Get<host::Platform>().savedGames(); }

// Callers build the text before the call, so the arguments of a message are evaluated even with
// DEBUG off and must be valid then too.
void GPSSaveGame::Debug(std::string_view line) {
    if (DEBUG) log().Write(line);
}

// Off is the default: a missing save game, a signed-out player or a key that was never stored all
// count as disabled. The key is looked for before it is loaded, so a player who has not chosen yet
// is treated as having cloud saving off.
bool GPSSaveGame::iCloudDisabled() const {
    if (!SaveGame::Instance || !GameCenter::Instance || !GameCenter::Instance->LoggedIn) return true;
    if (!GameDataController::Exists(kCloudOnKey)) return true;
    return !GameDataController::Load<bool>(kCloudOnKey);
}

std::string GPSSaveGame::GetSaveData() {
    const host::DateService& dates = engine().Get<host::Platform>().dates();
    Debug(fmt::format("save data time {}", dates.NowSaveDate()));
    // All three sources are needed. If one is missing the result is an empty string, which
    // SaveRequest drops, so a partial snapshot does not replace a full one.
    if (!SaveGame::Instance || !WaveController::Instance || !GunController::Instance) return {};
    host::Json::Value payload = host::Json::Value::object();
    // ParsePayload refuses an object without this member, and ReadSaveData compares its value with
    // the local SaveTime.
    payload[TIME_DATA] = dates.NowSaveDate();
    payload[GAME_STATS] = SaveGame::Instance->ToJson();
    payload[SCENE_DATA] = WaveController::Instance->ToJson();
    payload[UPGRADE_STATS] = GunController::Instance->ToJson();
    return host::Json::Dump(payload);
}

void GPSSaveGame::SaveNow() {
    if (iCloudDisabled()) return;
    Debug("GPSSaveGame :: SaveNow called");
    // Only the wish to upload is remembered, not the data. Several calls made while waiting end in
    // one upload, whose content is gathered when SyncDone calls back here.
    if (!synced_) {
        uploadWaiting_ = true;
        Debug("GPSSaveGame :: SaveNow waits until the cloud snapshot has been read");
        return;
    }
    SaveRequest(GetSaveData(), false);
}

// With loadAfterSave, a successful save is followed by a load that merges without asking. A failed
// save is only logged and leaves SaveAvailable as it was.
void GPSSaveGame::SaveRequest(const std::string& savedata, bool loadAfterSave) {
    if (savedata.empty() || !_cloudInitialized) return;
    host::Ref<GPSSaveGame> self(this);
    savedGames().Save(kSnapshotName, savedata, [self, loadAfterSave](const host::SavedGames::Result& r) {
        GPSSaveGame* cloud = self.get();
        if (!cloud) return;
        if (!r.succeeded) {
            cloud->Debug(fmt::format("GPSSaveGame :: SavedGame is failed! With: {} and description: {}", r.code,
                                     r.message));
            return;
        }
        cloud->Debug(fmt::format("GPSSaveGame :: {}", r.requestId));
        cloud->SaveAvailable = true;
        if (loadAfterSave) cloud->LoadSavedGames(true);
    });
}

// With autoSync the snapshot is merged directly; without it this is the start-up check, which
// compares dates and may ask the player. The early returns come before startupChecked_ is set, so
// a call made while cloud saving is disabled does not use up the one check.
void GPSSaveGame::LoadSavedGames(bool autoSync) {
    Debug("GPSSaveGame :: LoadSavedGames() loading saved games.. ");
    if (iCloudDisabled()) return;
    Debug("GPSSaveGame :: LoadSavedGames() not disabled");
    if (!_cloudInitialized) return;
    if (!autoSync) {
        // The start-up check is made once per launch: a second offer could take over a
        // snapshot the player has already answered.
        if (startupChecked_) return;
        startupChecked_ = true;
    }
    Debug("GPSSaveGame :: LoadSavedGames() loading saved games, request data");
    host::Ref<GPSSaveGame> self(this);
    savedGames().Fetch([self, autoSync](const host::SavedGames::Result& list) {
        GPSSaveGame* cloud = self.get();
        if (!cloud) return;
        // SyncDone is not called here: the store's content is unknown, so SaveNow keeps waiting
        // instead of writing over a snapshot that may exist.
        if (!list.succeeded) {
            cloud->SaveAvailable = false;
            cloud->Debug(fmt::format("GPSSaveGame :: Fetching saved games is failed! With: {} and description: {}",
                                     list.code, list.message));
            return;
        }
        cloud->Debug(fmt::format("GPSSaveGame :: Loaded {} saved games", list.snapshots.size()));
        // An empty list means there is nothing to lose, so a waiting upload may go out at once.
        if (list.snapshots.empty()) {
            cloud->SyncDone();
            return;
        }
        cloud->savedGames().Load(list.snapshots.front(), [self, autoSync](const host::SavedGames::Result& data) {
            GPSSaveGame* cloud = self.get();
            if (!cloud) return;
            if (!data.succeeded) {
                cloud->Debug(fmt::format(
                    "GPSSaveGame :: Loading game data is failed! Error with code: {} and description: {}", data.code,
                    data.message));
                cloud->SaveAvailable = false;
                // Gone since the list was made: as if there were none. A snapshot that cannot
                // be read, or is cut short (perhaps still being copied), is left alone.
                if (data.code == host::SavedGames::kNotFound) cloud->SyncDone();
                return;
            }
            cloud->SaveAvailable = true;
            cloud->Debug(fmt::format(
                "GPSSaveGame :: Loading game data is succeeded! StringData = {} byte array length {}",
                data.description, data.bytes.size()));
            cloud->ReadSaveData(data.bytes, autoSync);
        });
    });
}

// Fills payload even when it returns false, and ReadSaveData relies on that to tell the failures
// apart: "[1]" leaves an array and broken text a discarded value, neither of them an object, while
// "{}" fails only on the missing date and stays an object.
bool GPSSaveGame::ParsePayload(std::string_view text, host::Json::Value& payload, std::string& error) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead,
    // tested next.
    payload = host::Json::Value::parse(text.begin(), text.end(), nullptr, false);
    if (payload.is_discarded()) {
        error = "not JSON text";
        return false;
    }
    if (!payload.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!payload.contains(TIME_DATA)) {
        error = "no \"Time\" member";
        return false;
    }
    return true;
}

void GPSSaveGame::ReadSaveData(const std::string& saveData, bool autoSync) {
    Debug(fmt::format("GPSSaveGame :: ReadSaveData called {}", saveData));
    try {
        host::Json::Value payload;
        std::string error;
        const bool usable = ParsePayload(saveData, payload, error);
        Debug("ReadSaveData to json done");
        if (!payload.is_object()) {
            Debug("GPSSaveGame nullihan se");
            SyncDone();  // nothing in it to keep: a later upload may replace it
        } else if (usable) {
            Debug("ReadSaveData json not null");
            Debug("ReadSaveData has time");
            const host::Json::Value& time = payload[TIME_DATA];
            // A date that is not an integer counts as 0, so any local time of 0 or more wins over
            // it in the start-up check.
            const std::int64_t cloudTime = time.is_number_integer() ? host::Json::ToInt64(time) : 0;
            // Without a save game the time is -1, which the comparison below treats as no local
            // save: the cloud data is then offered whatever its date.
            const std::int64_t localTime = SaveGame::Instance ? SaveGame::Instance->SaveTime : -1;
            const host::DateService& dates = engine().Get<host::Platform>().dates();
            const host::DateTime cloudDate = dates.ToLocal(host::DateService::DecodeSaveDate(cloudTime));
            const host::DateTime localDate = dates.ToLocal(host::DateService::DecodeSaveDate(localTime));
            Debug(fmt::format("ReadSaveData cloud time {} :: {}", host::DateService::LongDate(cloudDate),
                              host::DateService::LongTime(cloudDate)));
            Debug(fmt::format("ReadSaveData local time {} :: {}", host::DateService::LongDate(localDate),
                              host::DateService::LongTime(localDate)));
            Debug(fmt::format("local save time {}", localTime));
            Debug(fmt::format("cloud save time {}", cloudTime));
            if (autoSync) {
                Merge(payload);
                SyncDone();
            } else if (localTime != -1 && localTime >= cloudTime) {
                Debug("ReadSaveData save older or same as local one, skip");
                SyncDone();
                return;
            } else {
                // No SyncDone here: the answer is still open, and the dialog's buttons call it
                // once the player has chosen.
                Offer(payload, cloudTime);
            }
        } else {
            Debug("ReadSaveData json not null");
            SyncDone();  // an object without a save date: neither merged nor offered
        }
    } catch (const std::exception& e) {
        // An exception while reading or merging skips the SyncDone that would have followed, so
        // uploads that were held back stay held and the stored snapshot is kept.
        Debug(fmt::format("ReadSaveData failed {}", e.what()));
    }
    Debug("ReadSaveData completed");
}

void GPSSaveGame::Offer(const host::Json::Value& payload, std::int64_t cloudTime) {
    host::Platform& platform = engine().Get<host::Platform>();
    host::Localization& words = platform.localization();
    const host::DateTime when = platform.dates().ToLocal(host::DateService::DecodeSaveDate(cloudTime));
    host::Ref<GPSSaveGame> self(this);
    host::DialogContent content;
    content.title = words.Translate("CLOUD SAVE");
    content.message = fmt::format("Load save data from {} {}?", host::DateService::LongDate(when),
                               host::DateService::LongTime(when));
    // The payload is captured by value because the reference belongs to ReadSaveData, which has
    // returned by the time a button is pressed.
    content.buttons.push_back({words.Translate("LOAD"), [self, payload] {
                                GPSSaveGame* cloud = self.get();
                                if (!cloud) return;
                                cloud->offerOpen_ = false;
                                // The handler runs outside ReadSaveData's try block and needs its
                                // own. SyncDone comes after Merge, so a merge that throws does not
                                // release the upload.
                                try {
                                    cloud->Merge(payload);
                                    cloud->SyncDone();
                                } catch (const std::exception& e) {
                                    cloud->Debug(fmt::format("ReadSaveData failed {}", e.what()));
                                }
                            }});
    content.buttons.push_back({words.Translate("CANCEL"), [self] {
                                GPSSaveGame* cloud = self.get();
                                if (!cloud) return;
                                cloud->offerOpen_ = false;
                                // Cloud saving is switched off before SyncDone. A waiting upload
                                // then reaches SaveNow, finds cloud saving disabled and is
                                // dropped, so the snapshot the player declined is not overwritten.
                                GameDataController::Save<bool>(false, kCloudOnKey);
                                cloud->SyncDone();
                            }});
    // Stays false when no dialog could be shown, since no button would be there to clear it.
    offerOpen_ = engine().Get<host::Dialogs>().Show(std::move(content)) != nullptr;
}

// Each part is optional and applied on its own: one that is absent, is not an object or has no
// live receiver is passed over and the others still count. The contains test must come first,
// because indexing a const JSON object requires the key to exist.
void GPSSaveGame::Merge(const host::Json::Value& payload) {
    if (payload.contains(GAME_STATS)) {
        Debug("ReadSaveData GAME_STATS");
        const host::Json::Value& member = payload[GAME_STATS];
        if (member.is_object() && SaveGame::Instance) SaveGame::Instance->FromJson(member, true);
        Debug("ReadSaveData GAME_STATS DONE");
    }
    if (payload.contains(SCENE_DATA)) {
        Debug("ReadSaveData SCENE_DATA");
        const host::Json::Value& member = payload[SCENE_DATA];
        if (member.is_object() && WaveController::Instance) {
            WaveController::Instance->FromJson(member);
            // Stored at once, so the merged records outlive this launch.
            if (LevelStorage* storage = WaveController::Instance->GetComponent<LevelStorage>()) storage->StoreAll();
        }
        Debug("ReadSaveData SCENE_DATA DONE");
    }
    if (payload.contains(UPGRADE_STATS)) {
        Debug("ReadSaveData UPGRADE_STATS");
        const host::Json::Value& member = payload[UPGRADE_STATS];
        if (member.is_object() && GunController::Instance) {
            GunController::Instance->FromJson(member);
            GunController::Instance->StoreAll();
        }
        Debug("ReadSaveData UPGRADE_STATS DONE");
    }
}

// Both flags change before SaveNow runs. With synced_ still false, SaveNow would only set
// uploadWaiting_ again and return.
void GPSSaveGame::SyncDone() {
    synced_ = true;
    if (!uploadWaiting_) return;
    uploadWaiting_ = false;
    SaveNow();
}

// Handles switching on only; false changes nothing here. The final upload still goes through
// SaveNow, so the stored cloud setting must be on by the time SyncDone runs.
void GPSSaveGame::SetICloud(bool activate) {
    if (!activate || !_cloudInitialized) return;
    // The snapshot is read and merged first; the upload follows once that is done.
    startupChecked_ = true;
    // Closes the gate again even if an earlier sync had opened it, and the waiting flag makes
    // SyncDone end in an upload of the merged state. If the fetch fails, both stay set this way
    // and later SaveNow calls keep waiting.
    synced_ = false;
    uploadWaiting_ = true;
    host::Ref<GPSSaveGame> self(this);
    savedGames().Fetch([self](const host::SavedGames::Result& list) {
        GPSSaveGame* cloud = self.get();
        if (!cloud) return;
        if (!list.succeeded) {
            cloud->SaveAvailable = false;
            cloud->Debug(fmt::format("GPSSaveGame :: Fetching saved games is failed! With: {} and description: {}",
                                     list.code, list.message));
            return;
        }
        if (list.snapshots.empty()) {
            cloud->SyncDone();
            return;
        }
        cloud->savedGames().Load(list.snapshots.front(), [self](const host::SavedGames::Result& data) {
            GPSSaveGame* cloud = self.get();
            if (!cloud) return;
            if (!data.succeeded) {
                cloud->Debug(fmt::format(
                    "GPSSaveGame :: Loading game data is failed! Error with code: {} and description: {}", data.code,
                    data.message));
                cloud->SaveAvailable = false;
                if (data.code == host::SavedGames::kNotFound) cloud->SyncDone();
                return;
            }
            cloud->SaveAvailable = true;
            // Passing true skips the date comparison and the dialog, so even a snapshot older than
            // the local save is merged.
            cloud->ReadSaveData(data.bytes, true);
        });
    });
}

// Removes the first snapshot of the list, one per call, whether or not cloud saving is on.
// SaveAvailable is cleared only after the store confirms the deletion, and the sync flags are left
// alone.
void GPSSaveGame::DeleteSave() {
    host::Ref<GPSSaveGame> self(this);
    savedGames().Fetch([self](const host::SavedGames::Result& list) {
        GPSSaveGame* cloud = self.get();
        if (!cloud || !list.succeeded) return;
        cloud->Debug(fmt::format("GPSSaveGame :: Got {} saved games", list.snapshots.size()));
        if (list.snapshots.empty()) return;
        cloud->savedGames().Delete(list.snapshots.front(), [self](const host::SavedGames::Result& r) {
            GPSSaveGame* cloud = self.get();
            if (!cloud) return;
            if (r.succeeded) {
                cloud->Debug("GPSSaveGame :: DeleteSavedGame is succeeded!");
                cloud->SaveAvailable = false;
            } else {
                cloud->Debug(fmt::format(
                    "GPSSaveGame :: DeleteSavedGame is failed! Error with code: {} and description: {}", r.code,
                    r.message));
            }
        });
    });
}

HOST_REGISTER_COMPONENT(GPSSaveGame);

}  // namespace game
