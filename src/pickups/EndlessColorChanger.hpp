#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"
#include "pickups/THEME_Type.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace host {
class Camera;
class Material;
}  // namespace host

namespace game {

class CheckpointColors;

// The colour theme of the level being played: ChangeColors(i) shows theme i's background
// (hiding the others) and fades the ambient light, the colouring camera's background and the
// fog colour toward the theme's colours. Each frame blends from the colour reached so far by a
// fraction that grows by 0.05 a second, so the change is quick at first and then settles.
// The fog colour is the world's (the render settings') and the "_FogColor" of each
// material named in FogMaterials.
class EndlessColorChanger : public host::Behaviour {
public:
    static constexpr int kBackgroundCount = 7;
    static constexpr float kFadeRate = 0.05f;
    static constexpr int kNoTheme = 100;
    static constexpr const char* FOG_COLOR = "_FogColor";

    host::Camera* ColoringCamera = nullptr;
    std::vector<host::GameObject*> backgrounds;  // one per look, in the order of BackgroundIndex
    std::vector<std::string> FogMaterials;       // shared materials whose fog colour follows the theme

    host::Color ambientSourceSkyColor = host::Color::black();
    host::Color ambientSourceEquatorColor = host::Color::black();
    host::Color ambientSourceGroundColor = host::Color::black();
    host::Color globalColor = host::Color::black();

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;

    // Fade to theme i of the theme table; asking for the theme in use changes nothing, not
    // even a running fade.
    void ChangeColors(int i, float forceTimer);

    // The place in `backgrounds` of each look: Machine 0, Boss 1, Desert 2, Sea 3, Space 4,
    // Hills 5, Tutorial 6 (Boss and Desert are not in the enumeration's order).
    static int BackgroundIndex(THEME_Type theme);

    bool activated() const { return activated_; }
    float timer() const { return timer_; }
    int currentColorId() const { return currentColorId_; }
    const std::vector<std::shared_ptr<host::Material>>& ColoringObjects() const { return coloringObjects_; }

private:
    std::vector<std::shared_ptr<host::Material>> coloringObjects_;
    CheckpointColors* checkpointColors_ = nullptr;
    int currentColorId_ = kNoTheme;
    bool activated_ = false;
    float timer_ = 0;
};

}  // namespace game
