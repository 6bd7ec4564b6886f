/*
 * Switches the scenery to a colour theme and blends the lighting, fog and camera colours toward it
 * over many frames. ChangeColors copies the theme's colours into the target fields and sets
 * activated_; Update then does the blending until timer_ passes 1. Awake must have run first, as
 * it finds the theme table and the fog materials.
 */
#include "pickups/EndlessColorChanger.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "host/render/Material.hpp"
#include "host/render/MaterialLibrary.hpp"
#include "host/render/RenderSettings.hpp"
#include "pickups/CheckpointColors.hpp"

namespace game {

void EndlessColorChanger::Bind(host::Fields& f) {
    f("ColoringCamera", ColoringCamera);
    f("backgrounds", backgrounds);
    f("FogMaterials", FogMaterials);
}

void EndlessColorChanger::Awake() {
    coloringObjects_.clear();
    host::MaterialLibrary& library = engine().Get<host::MaterialLibrary>();
    for (const std::string& name : FogMaterials) coloringObjects_.push_back(library.Get(name));
    checkpointColors_ = engine().FindObjectOfType<CheckpointColors>(true);
}

// `backgrounds` has to be filled in this order, since ChangeColors uses the result as an index
// into it. A value outside the cases falls back to slot 0.
int EndlessColorChanger::BackgroundIndex(THEME_Type theme) {
    switch (theme) {
        case THEME_Type::Machine: return 0;
        case THEME_Type::Boss: return 1;
        case THEME_Type::Desert: return 2;
        case THEME_Type::Sea: return 3;
        case THEME_Type::Space: return 4;
        case THEME_Type::Hills: return 5;
        case THEME_Type::Tutorial: return 6;
    }
    return 0;
}

void EndlessColorChanger::ChangeColors(int i, float forceTimer) {
    // currentColorId_ starts at kNoTheme, so the first request for theme 0 counts as a change.
    if (i == currentColorId_) return;
    // Stored before the check, so asking again for the same missing theme returns above without
    // another warning. The background and colour targets then stay as they were.
    currentColorId_ = i;
    if (!checkpointColors_ || i < 0 || static_cast<std::size_t>(i) >= checkpointColors_->ColorValues.size()) {
        log().Warning("EndlessColorChanger on '{}': there is no colour theme {} in the theme table", name(), i);
        return;
    }
    const CPColorData& theme = checkpointColors_->ColorValues[static_cast<std::size_t>(i)].Colors;
    for (host::GameObject* background : backgrounds)
        if (background) background->SetActive(false);
    const auto shown = static_cast<std::size_t>(BackgroundIndex(theme.THEME));
    if (shown < backgrounds.size() && backgrounds[shown]) backgrounds[shown]->SetActive(true);

    ambientSourceSkyColor = theme.ambientSourceSkyColor;
    ambientSourceEquatorColor = theme.ambientSourceEquatorColor;
    ambientSourceGroundColor = theme.ambientSourceGroundColor;
    globalColor = theme.globalColor;
    activated_ = true;
    // The starting blend fraction: 0 begins gently, a larger value makes the first frames jump
    // further toward the theme.
    timer_ = forceTimer;
}

void EndlessColorChanger::Update() {
    if (!activated_) return;
    // timer_ is the share of the remaining difference covered this frame, not the progress of the
    // whole fade. From 0 at 60 frames a second, about a fifth of the difference is left after 1 s,
    // while timer_ itself needs 20 s to reach 1.
    timer_ += kFadeRate * time().deltaTime();
    host::RenderSettings& world = engine().Get<host::RenderSettings>();
    world.ambientSkyColor = host::math::Lerp(world.ambientSkyColor, ambientSourceSkyColor, timer_);
    world.ambientEquatorColor = host::math::Lerp(world.ambientEquatorColor, ambientSourceEquatorColor, timer_);
    world.ambientGroundColor = host::math::Lerp(world.ambientGroundColor, ambientSourceGroundColor, timer_);
    world.fogColor = host::math::Lerp(world.fogColor, globalColor, timer_);
    if (ColoringCamera)
        ColoringCamera->backgroundColor = host::math::Lerp(ColoringCamera->backgroundColor, globalColor, timer_);
    // Each material blends from its own present fog colour, so materials that started out
    // different still meet at globalColor.
    for (const std::shared_ptr<host::Material>& material : coloringObjects_)
        material->SetColor(FOG_COLOR, host::math::Lerp(material->GetColor(FOG_COLOR), globalColor, timer_));
    // Tested after the colours are written, so the last frame still blends, with a fraction just
    // above 1.
    if (timer_ > 1) activated_ = false;
}

HOST_REGISTER_COMPONENT(EndlessColorChanger);

}  // namespace game
