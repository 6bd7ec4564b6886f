#pragma once
#include "host/core/Engine.hpp"
#include "host/input/InputBindings.hpp"

#include <filesystem>

namespace host {
class FocusNavigator;
class Input;
}  // namespace host

namespace game {

// The game's keyboard and gamepad actions over the host's bindings, with their default
// controls; the settings file's "bindings" section may rebind any of them
// (docs/settings.md). While no run is being flown, it works the menus: the arrows and the
// d-pad move the focus highlight and Submit presses the focused button. The back key is the
// Back action's controls. Made on first use (the run controller makes it when it wakes).
class Controls : public host::EngineModule {
public:
    static constexpr int kOrder = -85;  // after the interface events and the focus navigator
    static constexpr const char* kSettingsFile = "settings.json";

    static constexpr const char* kSteerLeft = "SteerLeft";
    static constexpr const char* kSteerRight = "SteerRight";
    static constexpr const char* kFire = "Fire";
    static constexpr const char* kPause = "Pause";
    static constexpr const char* kBack = "Back";
    static constexpr const char* kSubmit = "Submit";
    static constexpr const char* kMenuUp = "MenuUp";
    static constexpr const char* kMenuDown = "MenuDown";
    static constexpr const char* kMenuLeft = "MenuLeft";
    static constexpr const char* kMenuRight = "MenuRight";

    explicit Controls(host::Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;

    // Reads the bindings of a settings file; each problem is logged as a warning naming the
    // file and the entry, and that action keeps its defaults.
    void LoadSettings(const std::filesystem::path& file, const host::InputBindings::ControlCheck& check);
    // After the bindings changed in code: the back key follows the Back action again.
    void Refresh();

    // Sideways steering from -1 (full left) to 1 (full right).
    float Steer() const;
    bool FirePressed() const { return bindings_.Pressed(kFire); }
    bool PauseReleased() const { return bindings_.Released(kPause); }

    host::InputBindings& bindings() { return bindings_; }

private:
    // A run is being flown: the steering keys belong to the plane, not to the menus.
    bool Flying() const;

    host::Engine& engine_;
    host::Input& input_;
    host::InputBindings& bindings_;
    host::FocusNavigator& navigator_;
};

}  // namespace game
