#pragma once
#include "host/core/Behaviour.hpp"
#include "host/platform/Json.hpp"
#include "host/platform/SavedGames.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The cloud save: the player's progress mirrored to one saved-game snapshot, "SavesData",
// of the game services (on the desktop a file in the cloud folder). The snapshot is one
// JSON text: {"Time": save date, "GameStat": save record, "Scne": level records,
// "UpgrStat": gun upgrades}, in that order.
//
// Cloud saving is active while the player is signed in and "ICloudOn" is true. Once per
// launch, as soon as it is active, the snapshot is read: when it is newer than the local
// save the player is asked whether to take it over ("LOAD" merges, "CANCEL" switches cloud
// saving off). Progress events upload the whole current state. Every merge keeps the better
// of each local and cloud figure, and stores every merged record at once.
//
// So that an upload never replaces progress nobody has looked at, uploads wait until the
// snapshot has been read this launch (or found absent, or found to hold no usable payload);
// one asked for meanwhile is made when the read is done. Switching cloud saving on reads
// and merges the snapshot before its first upload.
class GPSSaveGame : public host::Behaviour {
public:
    static GPSSaveGame* Instance;
    static constexpr const char* TIME_DATA = "Time";
    static constexpr const char* SCENE_DATA = "Scne";
    static constexpr const char* GAME_STATS = "GameStat";
    static constexpr const char* UPGRADE_STATS = "UpgrStat";
    static constexpr const char* kSnapshotName = "SavesData";
    static constexpr const char* kCloudOnKey = "ICloudOn";

    bool DEBUG = true;           // writes every step to the log
    bool SaveAvailable = false;  // a snapshot is known to exist

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Fetches and reads the snapshot: with autoSync it is merged at once, without (the
    // start-up check) the player is asked when it is newer than the local save.
    void LoadSavedGames(bool autoSync);
    // Uploads the current state while cloud saving is active.
    void SaveNow();
    // Uploads a payload text; with loadAfterSave it is read back and merged afterwards.
    void SaveRequest(const std::string& savedata, bool loadAfterSave);
    // Switching on reads and merges the snapshot (when there is one), then uploads the
    // merged state; switching off does nothing here.
    void SetICloud(bool activate);
    void DeleteSave();
    // The payload text of the current state; empty while an owner is missing.
    std::string GetSaveData();
    // Reads a payload text and merges it (autoSync) or offers it.
    void ReadSaveData(const std::string& saveData, bool autoSync);
    bool iCloudDisabled() const;

    // The payload of a snapshot text: a JSON object with a "Time" member. False, with the
    // reason, for anything else. Never throws; for the fuzz target of the cloud payload too.
    static bool ParsePayload(std::string_view text, host::Json::Value& payload, std::string& error);

    // The start-up offer is open and waits for the player.
    bool offerOpen() const { return offerOpen_; }
    // The snapshot has been read this launch, so uploads may go.
    bool synced() const { return synced_; }

private:
    host::SavedGames& savedGames();
    void Debug(std::string_view line);
    void Merge(const host::Json::Value& payload);
    void Offer(const host::Json::Value& payload, std::int64_t cloudTime);
    void SyncDone();
    void FetchForSwitchOn();

    bool _cloudInitialized = false;
    bool startupChecked_ = false;
    bool wasSignedIn_ = false;
    bool offerOpen_ = false;
    bool synced_ = false;
    bool uploadWaiting_ = false;
};

}  // namespace game
