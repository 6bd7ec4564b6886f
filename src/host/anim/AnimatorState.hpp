#pragma once
#include "host/core/Fields.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace host {
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
}  // namespace host

// Names for scene data; declared before any Bind reads them.
HOST_ENUM_NAMES(host::ConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4},
                {"NotEqual", 5});

namespace host {

class GameObject;

// One key of a vector track (position, scale, Euler rotation in degrees), at Time seconds
// into the state. Values between keys are blended linearly.
struct Vec3Key {
    float Time = 0;
    glm::vec3 Value{0};
    void Bind(Fields& f) {
        f("Time", Time);
        f("Value", Value);
    }
};

// One key of a number track (colour alpha).
struct FloatKey {
    float Time = 0;
    float Value = 0;
    void Bind(Fields& f) {
        f("Time", Time);
        f("Value", Value);
    }
};

// From Time on, the child is shown or hidden (steps, no blending).
struct ShowKey {
    float Time = 0;
    bool Shown = true;
    void Bind(Fields& f) {
        f("Time", Time);
        f("Shown", Shown);
    }
};

// Shows and hides one child object, found by name (or a path of names) below the animator.
struct ShowTrack {
    std::string Child;
    std::vector<ShowKey> Keys;
    void Bind(Fields& f) {
        f("Child", Child);
        f("Keys", Keys);
    }
};

// Leaves the state for To when its condition holds: the parameter's condition (If: a bool
// is true or a trigger is set; IfNot: a bool is false; Greater, Less, Equals, NotEqual:
// compares a number with Threshold), the end of the state (AtEnd: normalised time has
// reached 1), or both when both are given. A trigger is consumed when its transition fires.
struct AnimatorTransition {
    std::string To;
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0;
    bool AtEnd = false;
    void Bind(Fields& f) {
        f("To", To);
        f("Parameter", Parameter);
        f("Mode", Mode);
        f("Threshold", Threshold);
        f("AtEnd", AtEnd);
    }
};

// A named state of an Animator: its length, whether it loops, its own speed (optionally
// multiplied by a float parameter) and the tracks it drives on the animator's object. Key
// times are seconds into the state. A track with no keys leaves its property alone.
struct AnimatorState {
    std::string Name;
    int Layer = 0;
    float Length = 1;
    bool Loop = false;
    float Speed = 1;
    std::string SpeedParameter;
    std::vector<Vec3Key> Position;  // local position
    std::vector<Vec3Key> Scale;     // local scale
    std::vector<Vec3Key> Rotation;  // local Euler angles, degrees
    std::vector<FloatKey> Alpha;    // every AlphaTarget component on the object
    std::vector<ShowTrack> Show;
    std::vector<AnimatorTransition> Transitions;

    void Bind(Fields& f);

    // Seconds into the state at which the tracks are sampled: wrapped for a looping state,
    // held at the ends otherwise.
    float SampleTime(double seconds) const;
    // Writes every track with keys onto the object at `seconds` into the state.
    void Apply(GameObject& go, double seconds) const;
    // Puts each track's keys in time order.
    void SortKeys();
};

}  // namespace host
