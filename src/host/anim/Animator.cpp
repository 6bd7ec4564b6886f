/*
 * Runs one small state machine per layer over the states listed in scene data. Awake copies the
 * declared parameters into run-time values and repairs the states, OnEnable picks each layer's
 * state, and Update advances its time, then follows a transition or writes the tracks. Play,
 * Replay and transitions all change state through Enter. Layers refer to states by index into
 * States, so erasing or reordering that list at run time would make them point at other states.
 */
#include "host/anim/Animator.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace host {

HOST_REGISTER_COMPONENT(Animator);

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}
}  // namespace

void Animator::Bind(Fields& f) {
    f("Speed", Speed);
    f("States", States);
    f("Parameters", Parameters);
}

// Parameters are filled before Validate runs, because it looks up the names that states and
// transitions use. Values set before Awake are lost, as the list is rebuilt.
void Animator::Awake() {
    parameters_.clear();
    for (const AnimatorParameter& p : Parameters) {
        ParameterValue v{p.Name, p.Type};
        v.number = p.Default;
        v.whole = static_cast<int>(std::lround(p.Default));
        parameters_.push_back(std::move(v));
    }
    Validate();
    EnsureLayers();
}

// Reports bad scene data once, on creation, and repairs what would break the frame.
void Animator::Validate() {
    for (std::size_t i = 0; i < States.size(); ++i) {
        AnimatorState& s = States[i];
        const std::string where = fmt::format("Animator on '{}': States[{}] '{}'", name(), i, s.Name);
        if (s.Name.empty()) log().Info("{}: Name is empty", where);
        if (s.Layer < 0) {
            log().Info("{}: Layer {} is negative; using 0", where, s.Layer);
            s.Layer = 0;
        }
        // Written as a negated test so that NaN is caught too. Length is a divisor in
        // NormalizedTime and FollowTransition, so it must not be zero.
        if (!(s.Length > 0)) {
            log().Info("{}: Length {} must be above 0; using 1", where, s.Length);
            s.Length = 1;
        }
        // Compares with earlier states only, which reports each pair once. FindState returns the
        // first match, so the later duplicate cannot be reached by name.
        for (std::size_t j = 0; j < i; ++j)
            if (States[j].Name == s.Name && States[j].Layer == s.Layer)
                log().Info("{}: another state of layer {} has this name", where, s.Layer);
        if (!s.SpeedParameter.empty() && !FindParameter(s.SpeedParameter))
            log().Info("{}: SpeedParameter '{}' is not a declared parameter", where, s.SpeedParameter);
        for (std::size_t k = 0; k < s.Show.size(); ++k)
            if (!transform().Find(s.Show[k].Child))
                log().Info("{}: Show[{}].Child '{}' is not a child of the object", where, k, s.Show[k].Child);
        for (std::size_t k = 0; k < s.Transitions.size(); ++k) {
            const AnimatorTransition& t = s.Transitions[k];
            if (FindState(t.To, s.Layer) < 0)
                log().Info("{}: Transitions[{}].To '{}' is no state of layer {}", where, k, t.To, s.Layer);
            if (t.Parameter.empty() && !t.AtEnd)
                log().Info("{}: Transitions[{}] has neither a Parameter nor AtEnd", where, k);
            if (!t.Parameter.empty() && !FindParameter(t.Parameter))
                log().Info("{}: Transitions[{}].Parameter '{}' is not a declared parameter", where, k,
                           t.Parameter);
        }
        // Sample and ShownAt rely on keys in time order.
        s.SortKeys();
    }
}

// Sizes layers_ to the highest Layer plus one: states on layers 0 and 2 give three layers, and
// layer 1 stays without a state. The list grows but never shrinks, so running layers keep their
// state and time.
void Animator::EnsureLayers() {
    int count = 0;
    for (const AnimatorState& s : States) count = std::max(count, s.Layer + 1);
    if (static_cast<int>(layers_.size()) < count) layers_.resize(static_cast<std::size_t>(count));
}

// Each activation starts a layer again at its default state, unless a state was entered while the
// animator was inactive; that one keeps its start time.
void Animator::OnEnable() {
    EnsureLayers();
    for (int i = 0; i < layerCount(); ++i) {
        LayerState& l = layers_[static_cast<std::size_t>(i)];
        if (l.pending) {
            l.pending = false;
            ApplyLayer(i);
        } else {
            Enter(i, DefaultState(i), 0);
        }
    }
}

void Animator::Update() {
    const double step = static_cast<double>(time().deltaTime()) * Speed;
    for (int i = 0; i < layerCount(); ++i) {
        LayerState& l = layers_[static_cast<std::size_t>(i)];
        const AnimatorState* s = StateAt(l.state);
        if (!s) continue;
        double speed = s->Speed;
        if (!s->SpeedParameter.empty())
            if (const ParameterValue* p = FindParameter(s->SpeedParameter)) speed *= p->number;
        // All factors multiply: a frame of 0.02 s with Speed 2, a state speed of 0.5 and a
        // SpeedParameter value of 3 adds 0.06 s. A SpeedParameter that is not found leaves the
        // speed as it is.
        l.seconds += step * speed;
        // A followed transition has already applied the new state through Enter. Time left over
        // past the old state's end is dropped, not carried into the new one.
        if (!FollowTransition(i)) ApplyLayer(i);
    }
}

// --- states -----------------------------------------------------------------------------

const AnimatorState* Animator::StateAt(int index) const {
    if (index < 0 || index >= static_cast<int>(States.size())) return nullptr;
    return &States[static_cast<std::size_t>(index)];
}

int Animator::FindState(std::string_view stateName, int layer) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Layer == layer && States[i].Name == stateName) return static_cast<int>(i);
    return -1;
}

int Animator::DefaultState(int layer) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Layer == layer) return static_cast<int>(i);
    return -1;
}

// The single place where a layer changes state. The layer index must be in range; state may be -1
// for none. While active, the new pose is written at once instead of at the next Update.
void Animator::Enter(int layer, int state, double seconds) {
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    l.state = state;
    l.seconds = seconds;
    if (isActiveAndEnabled()) {
        l.pending = false;
        ApplyLayer(layer);
    } else {
        l.pending = true;
    }
}

void Animator::ApplyLayer(int layer) {
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    if (const AnimatorState* s = StateAt(l.state)) s->Apply(gameObject(), l.seconds);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureLayers();
    // EnsureLayers ran just before, so states added since activation count. A layer past the last
    // one or below -1 is refused; with no states at all, even layer 0 is.
    if (layer >= layerCount() || layer < -1) {
        log().Warning("Animator on '{}': Play('{}'): there is no layer {}", name(), state, layer);
        return;
    }
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    bool found = false;
    for (int i = 0; i < layerCount(); ++i) {
        if (layer != -1 && i != layer) continue;
        int index = FindState(state, i);
        if (index < 0) continue;
        found = true;
        LayerState& l = layers_[static_cast<std::size_t>(i)];
        // Asking again for the current state does not disturb its time, so Play may be called
        // every frame; found is already set, so nothing is logged.
        if (keep && l.state == index) continue;
        // Normalised time becomes seconds: 0.5 in a state of Length 4 starts at 2 s, and 1.5 at 6
        // s, which a looping state wraps when sampled.
        double start = keep ? 0.0 : std::max(0.0f, normalizedTime) * static_cast<double>(States[index].Length);
        Enter(i, index, start);
    }
    if (!found) {
        if (layer == -1)
            log().Info("Animator on '{}': Play: no state '{}'", name(), state);
        else
            log().Info("Animator on '{}': Play: no state '{}' on layer {}", name(), state, layer);
    }
}

void Animator::Replay(int layer) {
    for (int i = 0; i < layerCount(); ++i) {
        if (layer != -1 && i != layer) continue;
        int index = layers_[static_cast<std::size_t>(i)].state;
        if (StateAt(index)) Enter(i, index, 0);
    }
}

// The view points at the Name inside States, so it must not be kept across a change to that list.
std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const AnimatorState* s = StateAt(layers_[static_cast<std::size_t>(layer)].state);
    return s ? std::string_view(s->Name) : std::string_view();
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState* s = StateAt(l.state);
    return s ? static_cast<float>(l.seconds / s->Length) : 0.0f;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    // The empty name is excluded because CurrentStateName is also empty for a layer without a
    // state.
    for (int i = 0; i < layerCount(); ++i)
        if ((layer == -1 || i == layer) && CurrentStateName(i) == state && !state.empty()) return true;
    return false;
}

// --- transitions ------------------------------------------------------------------------

bool Animator::ConditionHolds(const AnimatorTransition& t, double normalized) const {
    // With no parameter and no AtEnd there is nothing to wait for, and holding here would leave
    // the state on its first Update.
    if (t.Parameter.empty() && !t.AtEnd) return false;
    if (t.AtEnd && normalized < 1.0) return false;
    if (t.Parameter.empty()) return true;
    const ParameterValue* p = FindParameter(t.Parameter);
    if (!p) return false;
    // Whole values are compared as floats, so an Int of 3 satisfies Greater with Threshold 2.5.
    // Equals is an exact comparison.
    const float value = p->type == AnimatorParameterType::Float ? p->number : static_cast<float>(p->whole);
    switch (t.Mode) {
        case ConditionMode::If: return p->whole != 0;
        case ConditionMode::IfNot: return p->whole == 0;
        case ConditionMode::Greater: return value > t.Threshold;
        case ConditionMode::Less: return value < t.Threshold;
        case ConditionMode::Equals: return value == t.Threshold;
        case ConditionMode::NotEqual: return value != t.Threshold;
    }
    return false;
}

// Takes the first transition of the current state whose condition holds (at most one a
// frame), consuming its trigger. The next state starts at its beginning.
bool Animator::FollowTransition(int layer) {
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& s = States[static_cast<std::size_t>(l.state)];
    const double normalized = l.seconds / s.Length;
    for (const AnimatorTransition& t : s.Transitions) {
        if (!ConditionHolds(t, normalized)) continue;
        int next = FindState(t.To, layer);
        // The target is looked up before the trigger is cleared, so a transition to a missing
        // state leaves its trigger set and later transitions still get a chance.
        if (next < 0) continue;
        // Update runs layers in index order, so a trigger used by layer 0 is already cleared when
        // layer 1 is checked in the same frame.
        if (ParameterValue* p = FindParameter(t.Parameter); p && p->type == AnimatorParameterType::Trigger)
            p->whole = 0;
        Enter(layer, next, 0);
        return true;
    }
    return false;
}

// --- parameters -------------------------------------------------------------------------

Animator::ParameterValue* Animator::FindParameter(std::string_view n) {
    for (ParameterValue& p : parameters_)
        if (p.name == n) return &p;
    return nullptr;
}

const Animator::ParameterValue* Animator::FindParameter(std::string_view n) const {
    for (const ParameterValue& p : parameters_)
        if (p.name == n) return &p;
    return nullptr;
}

// Finds the parameter or creates it with the given type; one of another type gives null, and the
// setters then leave it unchanged. Use the pointer at once, as a later push_back may move the
// list.
Animator::ParameterValue* Animator::Writable(std::string_view n, AnimatorParameterType type) {
    ParameterValue* p = FindParameter(n);
    if (!p) {
        parameters_.push_back(ParameterValue{std::string(n), type});
        return &parameters_.back();
    }
    if (p->type != type) {
        log().Info("Animator on '{}': parameter '{}' is {}, not {}", name(), n, TypeName(p->type), TypeName(type));
        return nullptr;
    }
    return p;
}

const Animator::ParameterValue* Animator::Readable(std::string_view n, AnimatorParameterType type) const {
    const ParameterValue* p = FindParameter(n);
    if (!p) {
        log().Warning("Animator on '{}': there is no parameter '{}'", name(), n);
        return nullptr;
    }
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool pflag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
    // Bool and Trigger both live in whole, so GetBool may read a trigger. Writable is stricter:
    // SetBool on a trigger is refused.
    if (p->type != type && !(flag && pflag)) {
        log().Info("Animator on '{}': parameter '{}' is {}, not {}", name(), n, TypeName(p->type), TypeName(type));
        return nullptr;
    }
    return p;
}

void Animator::SetFloat(std::string_view n, float value) {
    if (ParameterValue* p = Writable(n, AnimatorParameterType::Float)) p->number = value;
}
float Animator::GetFloat(std::string_view n) const {
    const ParameterValue* p = Readable(n, AnimatorParameterType::Float);
    return p ? p->number : 0.0f;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (ParameterValue* p = Writable(n, AnimatorParameterType::Int)) p->whole = value;
}
int Animator::GetInteger(std::string_view n) const {
    const ParameterValue* p = Readable(n, AnimatorParameterType::Int);
    return p ? p->whole : 0;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (ParameterValue* p = Writable(n, AnimatorParameterType::Bool)) p->whole = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view n) const {
    const ParameterValue* p = Readable(n, AnimatorParameterType::Bool);
    return p && p->whole != 0;
}
// Stays set across frames until a transition uses it or ResetTrigger clears it; setting it twice
// before that counts once.
void Animator::SetTrigger(std::string_view n) {
    if (ParameterValue* p = Writable(n, AnimatorParameterType::Trigger)) p->whole = 1;
}
void Animator::ResetTrigger(std::string_view n) {
    if (ParameterValue* p = Writable(n, AnimatorParameterType::Trigger)) p->whole = 0;
}

// --- clips ------------------------------------------------------------------------------

std::vector<AnimationClip> Animator::clips() const {
    std::vector<AnimationClip> out;
    out.reserve(States.size());
    for (const AnimatorState& s : States) out.push_back(AnimationClip{s.Name, s.Length});
    return out;
}

float Animator::ClipLength(std::string_view clipName) const {
    for (const AnimatorState& s : States)
        if (s.Name == clipName) return s.Length;
    log().Warning("Animator on '{}': there is no clip '{}'", name(), clipName);
    return 0;
}

}  // namespace host
