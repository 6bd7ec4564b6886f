/*
 * Maps named actions to keys and gamepad controls, and gives each action a value and held, pressed
 * and released flags for the frame. BeginFrame works these out from Input's state, so it has to
 * run after Input has applied the frame's events. Set defines an action or replaces its controls.
 * LoadSettingsFile reads a JSON file for ApplySettings, which rebinds only actions already
 * defined, so the defaults must be set first.
 */
#include "host/input/InputBindings.hpp"

#include "host/core/Log.hpp"
#include "host/input/Input.hpp"
#include "host/platform/FileReader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace host {

namespace {
// ControlsOf returns a reference, so an unknown action needs an empty list that outlives the call.
const std::vector<std::string> kNoControls;
}  // namespace

InputBindings::InputBindings(Engine& engine) : input_(engine.Get<Input>()) { actions_.reserve(16); }

void InputBindings::Set(std::string_view action, std::vector<std::string> controls) {
    for (Action& a : actions_) {
        if (a.name == action) {
            // The action's state stays until the next BeginFrame: one that was held when its
            // controls are emptied then reports a release.
            a.controls = std::move(controls);
            return;
        }
    }
    Action a;
    a.name = std::string(action);
    a.controls = std::move(controls);
    actions_.push_back(std::move(a));
}

bool InputBindings::Has(std::string_view action) const { return Find(action) != nullptr; }

const std::vector<std::string>& InputBindings::ControlsOf(std::string_view action) const {
    const Action* a = Find(action);
    return a ? a->controls : kNoControls;
}

std::vector<std::string> InputBindings::Actions() const {
    std::vector<std::string> names;
    for (const Action& a : actions_) names.push_back(a.name);
    return names;
}

const InputBindings::Action* InputBindings::Find(std::string_view name) const {
    for (const Action& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

// A gamepad name ending in + or - is one half of an axis: "Pad LeftX-" reads "Pad LeftX" negated.
// The length test wants a character between prefix and sign, so "Pad +" is looked up as a key, as
// is a plain "-".
float InputBindings::ControlValue(std::string_view control) const {
    const char sign = control.empty() ? 0 : control.back();
    if (control.size() > Input::kGamepadPrefix.size() + 1 && control.rfind(Input::kGamepadPrefix, 0) == 0 &&
        (sign == '+' || sign == '-')) {
        float v = input_.GetAxis(control.substr(0, control.size() - 1));
        if (sign == '-') v = -v;
        if (v <= kAxisDeadZone) return 0;
        // Rescaled so the value grows from 0 at the edge of the dead zone instead of jumping: were
        // the zone 0.2, 0.6 would give 0.4 / 0.8 = 0.5, and 1 still gives 1.
        return std::min(1.0f, (v - kAxisDeadZone) / (1 - kAxisDeadZone));
    }
    return input_.GetKey(control) ? 1.0f : 0.0f;
}

// Input leaves down set with held false only when the key went up after its press in the same
// frame.
bool InputBindings::ControlTapped(std::string_view control) const {
    return input_.GetKeyDown(control) && !input_.GetKey(control);
}

void InputBindings::BeginFrame() {
    for (Action& a : actions_) {
        float value = 0;
        bool tapped = false;
        for (const std::string& c : a.controls) {
            value = std::max(value, ControlValue(c));
            tapped = tapped || ControlTapped(c);
        }
        // A key that went down and up again within this frame (a browser delivers a quick
        // press so) pushes the action fully for this frame, and the action is pressed and
        // released in this same frame, as Input reports the key's down and up in it. A
        // release a frame later would reach the program after the key's own up: a key bound
        // to two actions (Escape: back and pause) would then act twice.
        const bool held = value >= kHeldAt;
        // Both edges compare with last frame's held, so they must be set before it is overwritten.
        // A key tapped while a stick keeps the action held gives neither edge, only the full
        // value.
        a.pressed = (held || tapped) && !a.held;
        a.released = !held && (a.held || tapped);
        a.held = held;
        a.value = tapped ? 1.0f : value;
    }
}

float InputBindings::Value(std::string_view action) const {
    const Action* a = Find(action);
    return a ? a->value : 0;
}

bool InputBindings::Held(std::string_view action) const {
    const Action* a = Find(action);
    return a && a->held;
}

bool InputBindings::Pressed(std::string_view action) const {
    const Action* a = Find(action);
    return a && a->pressed;
}

bool InputBindings::Released(std::string_view action) const {
    const Action* a = Find(action);
    return a && a->released;
}

// Each action is judged alone: a faulty entry is reported and keeps that action's current
// controls, while the others still apply.
void InputBindings::ApplySettings(const Json::Value& document, std::string_view source, const ControlCheck& check,
                                  std::vector<std::string>& problems) {
    if (!document.is_object()) {
        problems.push_back(fmt::format("{}: the settings are not a JSON object; the default bindings stand", source));
        return;
    }
    const Json::Value* section = Json::Member(document, kSection);
    if (!section) return;
    if (!section->is_object()) {
        problems.push_back(fmt::format("{}: {}: not an object of actions; the default bindings stand", source, kSection));
        return;
    }
    for (const auto& item : section->items()) {
        const std::string& action = item.key();  // a named reference: lambdas cannot capture bindings everywhere
        const Json::Value& value = item.value();
        auto problem = [&](const std::string& what) {
            problems.push_back(fmt::format("{}: {}.{}: {}", source, kSection, action, what));
        };
        if (!Has(action)) {
            std::vector<std::string> names = Actions();
            std::string known;
            for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
            problem(fmt::format("no such action (the actions are {})", known));
            continue;
        }
        if (!value.is_array()) {
            problem("not an array of control names; its defaults stand");
            continue;
        }
        // Collected aside and set only when every entry passes, so a list is taken whole or not at
        // all. An empty array passes and leaves the action without controls.
        std::vector<std::string> controls;
        bool usable = true;
        for (std::size_t i = 0; i < value.size() && usable; ++i) {
            if (!value[i].is_string()) {
                problem(fmt::format("entry {} is not a string; its defaults stand", i));
                usable = false;
                break;
            }
            std::string control = value[i].get<std::string>();
            if (check && !check(control)) {
                problem(fmt::format("{} is not a key or gamepad control this game knows; its defaults stand",
                                    Json::Dump(value[i])));
                usable = false;
                break;
            }
            controls.push_back(std::move(control));
        }
        if (usable) Set(action, std::move(controls));
    }
}

void InputBindings::LoadSettingsFile(const std::filesystem::path& file, const ControlCheck& check,
                                     std::vector<std::string>& problems) {
    std::error_code ec;
    // symlink_status does not follow links: a missing file is no problem, but a link to nothing
    // goes on to the read, whose failure is reported.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return;
    const std::string source = file.string();
    std::string text, error;
    if (!FileReader::Read(file, text, error, kMaxFileBytes)) {
        problems.push_back(fmt::format("{}; the default bindings stand", error));
        return;
    }
    Json::Value document;
    std::string reason;
    Log parseLog;
    // The parser reports through a log, so a local one catches its message; if it writes several,
    // the last is kept.
    parseLog.SetSink([&](LogLevel, std::string_view message) { reason = std::string(message); });
    if (!Json::Parse(text, document, parseLog, source)) {
        problems.push_back(fmt::format("{}; the default bindings stand", reason));
        return;
    }
    ApplySettings(document, source, check, problems);
}

}  // namespace host
