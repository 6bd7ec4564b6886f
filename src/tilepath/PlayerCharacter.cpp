/*
 * Keeps the roster of characters in step with the key-value store: one key holds the current Id,
 * and one key per character marks it as unlocked. Awake seeds a new store if needed and then loads
 * both into memory. After that, SetCurrent and Unlock change memory and store together, and the
 * random switch goes through SetCurrent. currentCharacter points into the Characters vector, so
 * that vector must not be resized once Awake has run.
 */
#include "tilepath/PlayerCharacter.hpp"

#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"

#include <fmt/format.h>

namespace game {

PlayerCharacter* PlayerCharacter::Instance = nullptr;

void PlayerCharacter::Character::Bind(host::Fields& f) {
    f("Id", Id);
    f("Name", Name);
    f.Asset("CharacterMesh", "model", CharacterMesh);
    f("KeyPrize", KeyPrize);
    f.Asset("DropAudio", "clip", DropAudio);
    f.Asset("MoveLeftAudio", "clip", MoveLeftAudio);
    f.Asset("MoveRightAudio", "clip", MoveRightAudio);
}

void PlayerCharacter::Bind(host::Fields& f) {
    f("Characters", Characters);
    f("StartCharactersStateCheck", StartCharactersStateCheck);
}

// LockKey(7) gives "LocCharacter7". Awake reads only whether the key exists, so changing a
// character's Id cuts it off from its stored unlock.
std::string PlayerCharacter::LockKey(int id) { return fmt::format("{0}{1}", CHARACTER_LOCK_PREFIX, id); }

PlayerCharacter::Character* PlayerCharacter::Find(int id) {
    // With duplicate Ids the first entry wins; an unknown Id gives null, which callers must
    // handle.
    for (Character& c : Characters)
        if (c.Id == id) return &c;
    return nullptr;
}

std::vector<PlayerCharacter::Character*> PlayerCharacter::Qualifying(int minimum) {
    std::vector<Character*> out;
    for (Character& c : Characters)
        if (c.KeyPrize > minimum) out.push_back(&c);
    return out;
}

void PlayerCharacter::Awake() {
    Instance = this;
    if (Characters.empty()) {
        log().Info("PlayerCharacter: the roster is empty");
        return;
    }
    // Seeding comes before the load, which then finds the Id just stored. The unlock flags are
    // read last, so they include the seeded ones.
    if (!GameDataController::Exists(CHARACTER_PREFIX)) SeedNewPlayer();
    currentCharacter = Find(GameDataController::Load<std::int32_t>(CHARACTER_PREFIX));
    // A stored Id that is no longer in the roster falls back to entry 0, in memory only.
    if (!currentCharacter) currentCharacter = &Characters[0];
    for (Character& c : Characters) c.IsOpened = GameDataController::Exists(LockKey(c.Id));
}

// Three picks among the characters that may be handed out (picks may repeat): the first
// becomes current, the next two are unlocked. With none to hand out, entry 0 is current.
void PlayerCharacter::SeedNewPlayer() {
    const std::vector<Character*> pool = Qualifying(0);
    if (pool.empty()) {
        log().Info("PlayerCharacter: no character has a KeyPrize above 0; starting with '{}'", Characters[0].Name);
        currentCharacter = &Characters[0];
        SetCurrent(Characters[0].Id);
        return;
    }
    const int n = static_cast<int>(pool.size());
    // The result is used as an index, so this relies on Range leaving out its upper bound n.
    currentCharacter = pool[random().Range(0, n)];
    SetCurrent(currentCharacter->Id);
    for (int i = 0; i < 2; ++i) Unlock(pool[random().Range(0, n)]->Id);
}

void PlayerCharacter::OnDestroy() {
    // Another instance may have taken over in its Awake; only the registered one clears the
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void PlayerCharacter::LateUpdate() {
    if (countReported_) return;
    StartCharactersStateCheck -= time().deltaTime();
    if (StartCharactersStateCheck > 0) return;
    // The report is made once, after the delay has run out, even if there is no SaveGame to
    // receive it. The saved count is only ever raised: with 5 unlocked, 3 becomes 5 and 7 stays.
    countReported_ = true;
    int unlocked = 0;
    for (const Character& c : Characters) unlocked += c.IsOpened ? 1 : 0;
    if (SaveGame* save = SaveGame::Instance; save && save->CharactersUnlocked < unlocked)
        save->CharactersUnlocked = unlocked;
}

void PlayerCharacter::SetCurrent(int id) {
    Character* c = Find(id);
    // An unknown Id changes nothing, so the current character stays valid.
    if (!c) {
        log().Info("PlayerCharacter: SetCurrent({}) ignored: no character has that Id", id);
        return;
    }
    currentCharacter = c;
    c->IsOpened = true;
    GameDataController::Save<std::int32_t>(id, CHARACTER_PREFIX);
    GameDataController::Save(true, LockKey(id));
}

void PlayerCharacter::Unlock(int id) {
    Character* c = Find(id);
    if (!c) {
        log().Info("PlayerCharacter: Unlock({}) ignored: no character has that Id", id);
        return;
    }
    c->IsOpened = true;
    // Stores the current Id along with the unlock, so the next Awake finds the key and does not
    // seed a new player.
    if (currentCharacter) GameDataController::Save<std::int32_t>(currentCharacter->Id, CHARACTER_PREFIX);
    GameDataController::Save(true, LockKey(id));
}

void PlayerCharacter::RandomizeOpenCharacter() {
    // A draw may hit the current character or one with no KeyPrize, so it is retried up to six
    // times. With two open characters that both qualify, all six even draws miss about once in 64
    // calls, and the current one stays.
    for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
        std::vector<Character*> open;
        for (Character& c : Characters)
            if (c.IsOpened) open.push_back(&c);
        if (open.size() < 2) return;
        Character* pick = open[random().Range(0, static_cast<int>(open.size()))];
        if ((!currentCharacter || pick->Id != currentCharacter->Id) && pick->KeyPrize > 0) {
            SetCurrent(pick->Id);
            return;
        }
    }
}

std::vector<PlayerCharacter::Character*> PlayerCharacter::GetLockedCharacters() {
    std::vector<Character*> out;
    for (Character& c : Characters)
        if (!c.IsOpened && c.KeyPrize > 0) out.push_back(&c);
    return out;
}

host::Json::Value PlayerCharacter::ToJson() const {
    host::Json::Value json = host::Json::Value::object();
    for (const Character& c : Characters) json[std::to_string(c.Id)] = c.IsOpened ? 1 : 0;
    return json;
}

void PlayerCharacter::FromJson(const host::Json::Value& json) {
    for (Character& c : Characters) {
        const host::Json::Value* value = host::Json::Member(json, std::to_string(c.Id));
        // A character absent from the JSON keeps its present state.
        if (!value) continue;
        // Only a value of exactly 1 counts as unlocked, matching what ToJson writes. The current
        // character is not changed here.
        c.IsOpened = host::Json::ToFloat(*value, 0) == 1.0f;
        if (c.IsOpened) GameDataController::Save(true, LockKey(c.Id));
    }
}

void PlayerCharacter::Reset() {
    if (GameDataController::Exists(CHARACTER_PREFIX)) GameDataController::Delete(CHARACTER_PREFIX);
    for (Character& c : Characters) {
        c.IsOpened = false;
        if (GameDataController::Exists(LockKey(c.Id))) GameDataController::Delete(LockKey(c.Id));
    }
    // Runs after the keys are deleted, so the first character ends up stored as current and
    // unlocked, and the next Awake does not seed at random.
    if (!Characters.empty()) SetCurrent(Characters[0].Id);
}

HOST_REGISTER_COMPONENT(PlayerCharacter);

}  // namespace game
