/*
 * Turns named actions into steering, fire and pause readings for a run, and into focus moves for
 * the menus. The constructor sets the default controls and a settings file may then replace them.
 * Refresh has to follow either change, because the input module is handed its own list of back
 * keys. Each frame Flying decides whether the menu half acts at all.
 */
#include "run/Controls.hpp"

#include "host/core/Log.hpp"
#include "host/core/Show.hpp"
#include "host/input/Input.hpp"
#include "host/ui/FocusNavigator.hpp"
#include "run/ContentLoader.hpp"
#include "run/UIController.hpp"

#include <string>
#include <vector>

namespace game {

Controls::Controls(host::Engine& engine)
    : engine_(engine),
      input_(engine.Get<host::Input>()),
      bindings_(engine.Get<host::InputBindings>()),
      navigator_(engine.Get<host::FocusNavigator>()) {
    bindings_.Set(kSteerLeft, {"Left", "A", "Pad Left", "Pad LeftX-"});
    bindings_.Set(kSteerRight, {"Right", "D", "Pad Right", "Pad LeftX+"});
    bindings_.Set(kFire, {"Space", "Pad X", "Pad Y"});
    bindings_.Set(kPause, {"P", "Escape", "Pad Start"});
    bindings_.Set(kBack, {"Escape", "Back", "Pad B"});
    bindings_.Set(kSubmit, {"Return", "Keypad Enter", "Pad A"});
    bindings_.Set(kMenuUp, {"Up", "Pad Up", "Pad LeftY+"});
    bindings_.Set(kMenuDown, {"Down", "Pad Down", "Pad LeftY-"});
    bindings_.Set(kMenuLeft, {"Left", "Pad Left", "Pad LeftX-"});
    bindings_.Set(kMenuRight, {"Right", "Pad Right", "Pad LeftX+"});
    Refresh();
}

void Controls::LoadSettings(const std::filesystem::path& file, const host::InputBindings::ControlCheck& check) {
    std::vector<std::string> problems;
    bindings_.LoadSettingsFile(file, check, problems);
    for (const std::string& p : problems) engine_.log().Warning("Settings: {}", p);
    Refresh();
}

void Controls::Refresh() { input_.SetBackKeys(bindings_.ControlsOf(kBack)); }

// Holding both sides cancels out: 1 - 1 = 0.
float Controls::Steer() const { return bindings_.Value(kSteerRight) - bindings_.Value(kSteerLeft); }

bool Controls::Flying() const {
    const UIController* ui = UIController::Instance;
    // With no interface controller yet, or with the tile-path scene loaded, the arrows stay with
    // the menus.
    if (!ui || engine_.FindScene(ContentLoader::kTilePathScene)) return false;
    return !ui->Paused() && host::Shown(ui->IngameLayout) && !host::Shown(ui->VictoryPopUp);
}

void Controls::BeginFrame() {
    if (Flying()) {
        // Repeated on every flying frame, so a highlight left by a menu does not stay over the
        // run.
        navigator_.Hide();
        return;
    }
    using Direction = host::FocusNavigator::Direction;
    if (bindings_.Pressed(kMenuUp)) navigator_.Move(Direction::Up);
    if (bindings_.Pressed(kMenuDown)) navigator_.Move(Direction::Down);
    if (bindings_.Pressed(kMenuLeft)) navigator_.Move(Direction::Left);
    if (bindings_.Pressed(kMenuRight)) navigator_.Move(Direction::Right);
    // When Submit returns false, the same press becomes a move down instead.
    if (bindings_.Pressed(kSubmit) && !navigator_.Submit()) navigator_.Move(Direction::Down);
}

}  // namespace game
