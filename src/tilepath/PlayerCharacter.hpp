#pragma once
#include "host/core/Behaviour.hpp"
#include "host/platform/Json.hpp"

#include <string>
#include <vector>

namespace game {

// The roster of looks the rolling block of the tile path can wear: every character, which
// ones the player has unlocked and which one is current, all kept in the key-value store. A
// new player gets a random current character and up to two more unlocked.
class PlayerCharacter : public host::Behaviour {
public:
    struct Character {
        int Id = 0;
        std::string Name;           // "Block" wears the cube material; "Whale" never wears sunglasses
        std::string CharacterMesh;  // a primitive or a model
        int KeyPrize = 0;           // 0 or less: never handed out at random
        std::string DropAudio;
        std::string MoveLeftAudio;
        std::string MoveRightAudio;
        bool IsOpened = false;  // not scene data: read from the store

        void Bind(host::Fields& f);
    };

    static PlayerCharacter* Instance;
    static constexpr const char* CHARACTER_PREFIX = "CCCharacter";
    static constexpr const char* CHARACTER_LOCK_PREFIX = "LocCharacter";
    static constexpr int kRandomAttempts = 6;

    std::vector<Character> Characters;  // entry 0 is the fallback
    Character* currentCharacter = nullptr;
    float StartCharactersStateCheck = 3;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Character* GetCurrent() const { return currentCharacter; }
    // Makes id current and unlocked, and stores both. An id not in the roster is ignored.
    void SetCurrent(int id);
    void Unlock(int id);
    // Switches to another unlocked character with a KeyPrize above 0, at random.
    void RandomizeOpenCharacter();
    std::vector<Character*> GetLockedCharacters();
    // One member per character: its Id in decimal, 1 when unlocked, 0 when locked.
    host::Json::Value ToJson() const;
    void FromJson(const host::Json::Value& json);
    // Forgets every unlock and returns to the first character.
    void Reset();

    static std::string LockKey(int id);
    Character* Find(int id);

private:
    // The roster entries with a KeyPrize above `minimum`, in roster order.
    std::vector<Character*> Qualifying(int minimum);
    void SeedNewPlayer();

    bool countReported_ = false;
};

}  // namespace game
