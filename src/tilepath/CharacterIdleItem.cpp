#include "tilepath/CharacterIdleItem.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/render/MeshRenderer.hpp"

namespace game {

void CharacterIdleItem::Bind(host::Fields& f) {
    f("Character", Character);
    f("IsRandom", IsRandom);
    f("CubeMaterial", CubeMaterial);
}

void CharacterIdleItem::Awake() {
    if (Character) startMaterial_ = Character->sharedMaterial();
    cubeMaterial_ = std::make_shared<host::Material>(CubeMaterial);
    clickAudio_ = GetComponent<host::AudioSource>();
    PlayerCharacter* roster = PlayerCharacter::Instance;
    if (!roster || roster->Characters.empty()) return;
    const PlayerCharacter::Character* pick = roster->GetCurrent();
    if (IsRandom) {
        // Only the characters that qualify are drawn from, so the pick always ends; with none,
        // the first character is shown.
        std::vector<const PlayerCharacter::Character*> pool;
        for (const PlayerCharacter::Character& c : roster->Characters)
            if (c.KeyPrize > kRandomMinimumPrize) pool.push_back(&c);
        pick = pool.empty() ? &roster->Characters[0] : pool[random().Range(0, static_cast<int>(pool.size()))];
    }
    if (pick) SetCharacter(*pick);
}

void CharacterIdleItem::SetCharacter(const PlayerCharacter::Character& c) {
    if (Character) {
        Character->SetMesh(c.CharacterMesh);
        if (c.Name == "Block")
            Character->SetMaterial(cubeMaterial_);
        else if (startMaterial_)
            Character->SetSharedMaterial(startMaterial_);
    }
    if (clickAudio_) clickAudio_->Clip = c.DropAudio;
}

void CharacterIdleItem::SetCurrentCharacter() {
    if (PlayerCharacter* roster = PlayerCharacter::Instance)
        if (const PlayerCharacter::Character* c = roster->GetCurrent()) SetCharacter(*c);
}

HOST_REGISTER_COMPONENT(CharacterIdleItem);

}  // namespace game
