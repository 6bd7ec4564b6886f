#pragma once
#include "host/core/Behaviour.hpp"
#include "host/render/Material.hpp"
#include "tilepath/PlayerCharacter.hpp"

#include <memory>

namespace host {
class AudioSource;
class MeshRenderer;
}  // namespace host

namespace game {

// Shows a character of the roster on a model in a menu or a picture: the current one, or a
// random one with a KeyPrize above 2.
class CharacterIdleItem : public host::Behaviour {
public:
    static constexpr int kRandomMinimumPrize = 2;

    host::MeshRenderer* Character = nullptr;
    bool IsRandom = false;
    host::Material CubeMaterial{"CharacterCube"};

    void Bind(host::Fields& f) override;
    void Awake() override;

    void SetCharacter(const PlayerCharacter::Character& c);
    void SetCurrentCharacter();

private:
    std::shared_ptr<host::Material> startMaterial_;
    std::shared_ptr<host::Material> cubeMaterial_;
    host::AudioSource* clickAudio_ = nullptr;
};

}  // namespace game
