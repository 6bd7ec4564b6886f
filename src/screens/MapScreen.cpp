#include "screens/MapScreen.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "screens/LevelButton.hpp"

#include <fmt/format.h>

namespace game {

void MapScreen::Bind(host::Fields& f) {
    f("LevelButtonTemplate", LevelButtonTemplate);
    f("List", List);
}

void MapScreen::Start() {
    WaveController* waves = WaveController::Instance;
    if (!waves || !LevelButtonTemplate) return;
    host::Transform& parent = List ? *List : transform();
    for (std::size_t i = 0; i < waves->Levels.size(); ++i) {
        host::GameObject* copy = host::Spawn(LevelButtonTemplate, parent);
        if (!copy) return;
        copy->SetName(fmt::format("Level{}", i));
        LevelButton* button = copy->GetComponent<LevelButton>();
        if (!button) {
            log().Info("MapScreen: template \"{}\" has no LevelButton", LevelButtonTemplate.name);
            return;
        }
        button->Level = static_cast<int>(i);
        if (button->Label) button->Label->SetText(waves->Levels[i].Name);
        ++buttons_;
    }
    FocusNextLevel();
}

void MapScreen::OnEnable() { FocusNextLevel(); }

void MapScreen::FocusNextLevel() {
    const WaveController* waves = WaveController::Instance;
    if (!waves) return;
    int next = -1;
    for (std::size_t i = 0; i < waves->Levels.size() && next < 0; ++i) {
        const auto* details = waves->GetLevelDetails(static_cast<int>(i));
        if (!details || details->LevelScore <= 0) next = static_cast<int>(i);
    }
    const host::Transform& parent = List ? *List : transform();
    for (const host::Transform* child : parent.children()) {
        const LevelButton* level = child->GetComponent<LevelButton>();
        host::Button* button = child->GetComponent<host::Button>();
        if (level && button) button->DefaultFocus = level->Level == next;
    }
}

HOST_REGISTER_COMPONENT(MapScreen);

}  // namespace game
