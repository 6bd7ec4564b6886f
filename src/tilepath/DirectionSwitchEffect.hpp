#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <memory>
#include <string>

namespace host {
class AudioSource;
class Material;
class Renderer;
}  // namespace host

namespace game {

// The rolling block's answer to a direction switch: its glow ("_EmissionColor") eases toward
// the switch colour and back on every other switch, with the character's left or right
// sound, and toward the drop colour when it falls. The glow runs only on a material that has
// the emission property.
class DirectionSwitchEffect : public host::Behaviour {
public:
    static constexpr const char* EMISSION = "_EmissionColor";
    static constexpr float kDropLerpFactor = 0.65f;

    bool EnableColorEffect = false;
    host::Renderer* PlayerRenderer = nullptr;
    host::Color TargetColor{1, 0.62f, 0.11f, 1};
    host::Color DropColor{0.9f, 0.11f, 0.21f, 1};
    float LerpSpeed = 8;
    host::AudioSource* audioS = nullptr;
    std::string LeftSound;   // set from the character
    std::string RightSound;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    // Takes the block's material as it is now (after a change of character).
    void Setup();
    void Swap(bool playAudio);
    void Drop();
    void Reset();

    bool changing() const { return changing_; }
    host::Color finalColor() const { return finalColor_; }
    host::Color target() const { return lerpToColor_; }
    host::Color startColor() const { return startColor_; }

private:
    std::shared_ptr<host::Material> mat_;
    host::Color startColor_{0, 0, 0, 0};
    host::Color finalColor_{0, 0, 0, 0};
    host::Color lerpToColor_{0, 0, 0, 0};
    bool changing_ = false;
    float lerpingSpeed_ = 0;
    float timer_ = 1;
    bool setUp_ = false;
};

}  // namespace game
