/*
 * Keeps the progress record in memory and moves it to and from the store as JSON. Awake connects
 * the store, then merges the record of the remembered slot; every later save goes through
 * SaveStats, which adds the elapsed play time before it writes. Loading goes through FromJson,
 * which can raise a figure but not lower it, so reading the same record twice changes nothing. The
 * slot is not held in a field but reread from the store for each save.
 */
#include "persistence/SaveGame.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/platform/DateService.hpp"
#include "host/platform/Platform.hpp"
#include "persistence/GameDataController.hpp"
#include "run/CommonNote.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {

SaveGame* SaveGame::Instance = nullptr;

namespace {

// A missing member counts as 0, so the field never ends below 0. With 120 in memory, a stored 80
// leaves 120 and a stored 200 gives 200.
void KeepLarger(const host::Json::Value& json, const char* member, std::int32_t& field) {
    const host::Json::Value* v = host::Json::Member(json, member);
    field = std::max(field, v ? host::Json::ToInt32(*v) : 0);
}

void KeepLarger(const host::Json::Value& json, const char* member, float& field) {
    const host::Json::Value* v = host::Json::Member(json, member);
    field = std::max(field, v ? host::Json::ToFloat(*v) : 0.0f);
}

// Slot 0 is used until LoadSave has stored another.
int StoredSlot() {
    return GameDataController::Exists(SaveGame::SaveSlot) ? GameDataController::Load<std::int32_t>(SaveGame::SaveSlot)
                                                          : 0;
}

}  // namespace

std::string SaveGame::RecordKey(int slot) { return fmt::format("Savedata_{0}", slot); }

void SaveGame::Awake() {
    Instance = this;
    // The record is the first thing created in the game scene: from here on every part
    // reaches the store of this engine's platform.
    GameDataController::Connect(engine().Get<host::Platform>());
    // Play time counts from here; with the timer left at 0, the first save would also add the
    // clock time that passed before this record existed.
    sessionTimer = time().time();
    int slot = StoredSlot();
    // Read before any SaveStats of this launch can overwrite the date; -1 means that no date was
    // stored.
    SaveTime = GameDataController::Exists(SaveDateKey) ? GameDataController::Load<std::int64_t>(SaveDateKey) : -1;
    LoadSave(slot);
}

void SaveGame::OnDestroy() {
    // A newer record may have taken over Instance and the connection, so an older one leaves both
    // alone.
    if (Instance != this) return;
    Instance = nullptr;
    if (GameDataController::connectedTo(engine().Get<host::Platform>())) GameDataController::Disconnect();
}

void SaveGame::Update() {
    const host::KeyValueStore& store = engine().Get<host::Platform>().store();
    // The shown count moves on only once a note exists, so a problem met earlier is still reported
    // later. Several problems since the last report give one warning.
    if (store.problemCount() == storeProblemsShown_ || !CommonNote::Instance) return;
    storeProblemsShown_ = store.problemCount();
    CommonNote::Instance->ShowWarning(store.problem());
}

void SaveGame::OnApplicationPause(bool paused) {
    if (paused) SaveStats();
}

void SaveGame::OnApplicationQuit() { SaveStats(); }

void SaveGame::LoadSave(int id) {
    std::string key = RecordKey(id);
    if (!GameDataController::Exists(key)) return;
    // Stored before the text is parsed, so the slot stays selected even when its record can't be
    // read, and later saves go to it.
    GameDataController::Save<std::int32_t>(id, SaveSlot);
    host::Json::Value json;
    if (!host::Json::Parse(GameDataController::Load<std::string>(key), json, log(), key)) return;
    if (!json.is_object()) {
        log().Info("SaveGame: {} holds no JSON object; the record keeps its values", key);
        return;
    }
    // The fields are not cleared first: the record is merged into whatever is in memory. Nothing
    // needs writing back, hence false.
    FromJson(json, false);
}

// The member names must match those in FromJson, where an unknown name would simply read as 0.
host::Json::Value SaveGame::ToJson() const {
    host::Json::Value json = host::Json::Value::object();
    json["TP"] = host::Json::Float(TimePlayed);
    json["CAU"] = CharactersUnlocked;
    json["M"] = Money;
    json["PL"] = PlaneCounter;
    json["TKC"] = TotalKillCounter;
    json["BC"] = BossCounter;
    json["BD"] = host::Json::Float(BestDistance);
    json["P1"] = Plane1;
    json["P2"] = Plane2;
    json["P3"] = Plane3;
    json["P4"] = Plane4;
    json["CONS"] = Consensus;
    return json;
}

void SaveGame::FromJson(const host::Json::Value& json, bool save) {
    KeepLarger(json, "TP", TimePlayed);
    KeepLarger(json, "CAU", CharactersUnlocked);
    KeepLarger(json, "M", Money);
    KeepLarger(json, "TKC", TotalKillCounter);
    KeepLarger(json, "BC", BossCounter);
    KeepLarger(json, "BD", BestDistance);
    KeepLarger(json, "PL", PlaneCounter);
    KeepLarger(json, "CONS", Consensus);
    KeepLarger(json, "P1", Plane1);
    KeepLarger(json, "P2", Plane2);
    KeepLarger(json, "P3", Plane3);
    KeepLarger(json, "P4", Plane4);
    if (save) SaveStats();
}

void SaveGame::AccountPlayTime() {
    float now = time().time();
    // Moving the timer along with the sum keeps a stretch from being counted twice: timer 10 and
    // clock 25 add 15, and a second call at 25 adds 0.
    TimePlayed += now - sessionTimer;
    sessionTimer = now;
}

void SaveGame::SaveStats() {
    AccountPlayTime();
    int slot = StoredSlot();
    if (const host::DateService* dates = GameDataController::dates()) {
        GameDataController::Save<std::int64_t>(dates->NowSaveDate(), SaveDateKey);
    }
    GameDataController::Save<std::string>(host::Json::Dump(ToJson()), RecordKey(slot));
}

std::int64_t SaveGame::GetPlayedTime() {
    AccountPlayTime();
    // The cast drops the fraction before multiplying, so 12.7 seconds give 12000. The product is
    // 64-bit, so long play times don't overflow.
    return static_cast<std::int64_t>(TimePlayed) * 1000;
}

HOST_REGISTER_COMPONENT(SaveGame);

}  // namespace game
