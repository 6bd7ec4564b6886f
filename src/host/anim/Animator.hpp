#pragma once
#include "host/anim/AnimationClip.hpp"
#include "host/anim/AnimatorState.hpp"
#include "host/core/Behaviour.hpp"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace host {
enum class AnimatorParameterType { Float, Int, Bool, Trigger };
}  // namespace host

// Names for scene data; declared before any Bind reads them.
HOST_ENUM_NAMES(host::AnimatorParameterType, {"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3});

namespace host {

// A parameter declared in scene data, with its starting value (0 or 1 for a bool).
struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float Default = 0;
    void Bind(Fields& f) {
        f("Name", Name);
        f("Type", Type);
        f("Default", Default);
    }
};

// Plays named states on the object: each layer has one current state whose tracks it
// writes every frame, advancing by the frame time × Speed × the state's own speed. The
// first state listed on a layer is its default, entered whenever the animator becomes
// active. A disabled or hidden animator does not advance; a state played while it is
// inactive is kept for when it becomes active again.
class Animator : public Behaviour {
public:
    // Play's default normalised time: keep playing the current state if it is the one asked.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float Speed = 1;
    std::vector<AnimatorState> States;
    std::vector<AnimatorParameter> Parameters;

    void Bind(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Plays a state on `layer`, or on every layer that has a state of that name (-1). A
    // finite normalizedTime restarts the state there (negative values start at 0).
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Restarts the current state from its start (every layer for -1).
    void Replay(int layer = -1);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Empty when the layer has no current state.
    std::string_view CurrentStateName(int layer = 0) const;
    // Seconds into the current state divided by its length; keeps growing past 1.
    float NormalizedTime(int layer = 0) const;
    // On the given layer, or on any layer for -1.
    bool IsInState(std::string_view state, int layer = -1) const;

    // Parameters. Setting one that is not declared creates it with the setter's type;
    // reading one that does not exist gives 0 or false and logs.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // One clip per state (its name and length), for code that asks lengths by name.
    std::vector<AnimationClip> clips() const;
    // The length of the state named so, or 0 (and a log line) when there is none.
    float ClipLength(std::string_view name) const;

private:
    struct LayerState {
        int state = -1;      // index into States
        double seconds = 0;  // time into the state, before dividing by its length
        bool pending = false;  // played while inactive: survives the next activation
    };
    struct ParameterValue {
        std::string name;
        AnimatorParameterType type;
        float number = 0;  // Float
        int whole = 0;     // Int, Bool, Trigger
    };

    void Validate();
    void EnsureLayers();
    const AnimatorState* StateAt(int index) const;
    int FindState(std::string_view name, int layer) const;
    int DefaultState(int layer) const;
    void Enter(int layer, int state, double seconds);
    void ApplyLayer(int layer);
    bool FollowTransition(int layer);
    bool ConditionHolds(const AnimatorTransition& t, double normalized) const;

    ParameterValue* FindParameter(std::string_view name);
    const ParameterValue* FindParameter(std::string_view name) const;
    ParameterValue* Writable(std::string_view name, AnimatorParameterType type);
    const ParameterValue* Readable(std::string_view name, AnimatorParameterType type) const;

    std::vector<LayerState> layers_;
    std::vector<ParameterValue> parameters_;
};

}  // namespace host
