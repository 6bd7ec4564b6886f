#pragma once
#include "host/core/Engine.hpp"
#include "host/platform/Json.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Input;

// Named actions ("SteerLeft", "Submit") bound to controls: key names as the Input module
// knows them ("Left", "Space", "Pad A") and halves of axes, written with a sign after the
// axis name ("Pad LeftX-", "Pad LeftX+"). The program gives every action its default
// controls; a settings section can replace the controls of any action it names. Each frame,
// right after Input, it works out how far each action is pushed and which ones went down
// or up.
class InputBindings : public EngineModule {
public:
    static constexpr int kOrder = -95;            // after Input, before the interface events
    static constexpr float kAxisDeadZone = 0.25f;  // an axis pushed less counts as at rest
    static constexpr float kHeldAt = 0.5f;         // how far an action must be pushed to count as held
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // Checks one control name from a settings file; may rewrite it to its canonical
    // spelling. False for a name no device has.
    using ControlCheck = std::function<bool(std::string& control)>;

    explicit InputBindings(Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;

    // Adds an action with its default controls, or gives an existing one these controls.
    void Set(std::string_view action, std::vector<std::string> controls);
    bool Has(std::string_view action) const;
    // The controls of an action; empty for an unknown one.
    const std::vector<std::string>& ControlsOf(std::string_view action) const;
    std::vector<std::string> Actions() const;

    // How far the action is pushed this frame, 0 to 1 (a key is 0 or 1; an axis beyond the
    // dead zone is scaled to the rest of its travel); the largest of its controls. A key
    // tapped within the frame counts fully for that frame.
    float Value(std::string_view action) const;
    bool Held(std::string_view action) const;      // held at the end of this frame
    bool Pressed(std::string_view action) const;   // went down this frame
    bool Released(std::string_view action) const;  // went up this frame (a tap: down and up in it)

    // Reads the "bindings" object of a settings document: each member names an action and
    // holds an array of control names, which replaces that action's controls. Entries that
    // cannot be used (an unknown action, not an array, a name the check refuses) are skipped,
    // keeping the action's controls as they were, with one problem each, worded
    // "<source>: bindings.<action>: what is wrong".
    void ApplySettings(const Json::Value& document, std::string_view source, const ControlCheck& check,
                       std::vector<std::string>& problems);
    // The same from a settings file; a missing file is no problem (the defaults stand).
    void LoadSettingsFile(const std::filesystem::path& file, const ControlCheck& check,
                          std::vector<std::string>& problems);

    static constexpr const char* kSection = "bindings";

private:
    struct Action {
        std::string name;
        std::vector<std::string> controls;
        float value = 0;
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    const Action* Find(std::string_view name) const;
    // How far a control is pushed at the end of this frame.
    float ControlValue(std::string_view control) const;
    // A key that went down and up again within this frame.
    bool ControlTapped(std::string_view control) const;

    Input& input_;
    std::vector<Action> actions_;
};

}  // namespace host
