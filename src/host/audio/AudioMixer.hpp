#pragma once
#include "host/core/Engine.hpp"
#include "host/core/Fields.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// One parameter value of a snapshot.
struct MixerValue {
    std::string Parameter;
    float Value = 0;
    void Bind(Fields& f) {
        f("Parameter", Parameter);
        f("Value", Value);
    }
};

// A named set of parameter values the mixer can move to. Parameters it does not list are
// left where they are.
struct MixerSnapshot {
    std::string Name;
    std::vector<MixerValue> Values;
    void Bind(Fields& f) {
        f("Name", Name);
        f("Values", Values);
    }
};

// A group as scene data describes it: a name and the group it feeds.
struct MixerGroup {
    std::string Name;
    std::string Parent = "Master";
    void Bind(Fields& f) {
        f("Name", Name);
        f("Parent", Parent);
    }
};

// The mix bus tree. Every source feeds one group; a group's sound passes its optional
// low-pass, is scaled by its level and flows into its parent, up to "Master" (which also
// holds "Music" and "Effects"). Each group G has two parameters: "GVolume" in dB (0 by
// default; -80 or below is silence) and "GCutoff" in Hz (22000 by default: open), so the
// levels chain: a group sounds at the sum of its and its ancestors' dB.
//
// Snapshots move parameters over unscaled time, linearly in their unit (dB, Hz). SetFloat
// takes a parameter out of the snapshots' hands until ClearFloat: the player's volume
// settings and the music mixes never fight.
class AudioMixer : public EngineModule {
public:
    static constexpr float kSilentDb = -80;
    static constexpr float kMaxDb = 20;
    static constexpr float kOpenCutoff = 22000;
    static constexpr float kMinCutoff = 10;
    static constexpr int kBlockFrames = 512;  // frames per mixing pass

    explicit AudioMixer(Engine& engine);
    int order() const override { return 900; }  // before the AudioSystem mixes
    void EndFrame() override;

    // Groups. Adding one with a name in use, or an unknown parent, logs and returns -1.
    int AddGroup(std::string_view name, std::string_view parent);
    int FindGroup(std::string_view name) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }
    const std::string& groupName(int group) const { return groups_[static_cast<std::size_t>(group)].name; }
    int groupParent(int group) const { return groups_[static_cast<std::size_t>(group)].parent; }
    // The level a group's sound reaches the output with: its and its ancestors' dB added,
    // as a gain (0 when any of them is at -80 dB or below).
    float EffectiveGain(int group) const;
    float Cutoff(int group) const;

    // Parameters.
    bool HasParameter(std::string_view name) const { return FindParameter(name) >= 0; }
    // False (with a log line) for an unknown name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Hands the parameter back to the snapshots; it keeps the value they last gave it.
    bool ClearFloat(std::string_view name);

    // Snapshots. Adding replaces one of the same name.
    void AddSnapshot(MixerSnapshot snapshot);
    const MixerSnapshot* FindSnapshot(std::string_view name) const;
    // Moves every parameter the snapshot lists from where it is to its value over `seconds`
    // (at once for 0). Parameters it does not list keep any motion they had.
    void TransitionTo(const MixerSnapshot& snapshot, float seconds);
    bool TransitionTo(std::string_view snapshot, float seconds);
    // Moves the snapshot motions on; EndFrame calls it with the unscaled frame time.
    void Advance(float seconds);

    // Mixing, for the AudioSystem: clear the buses, add sources into them, then fold the tree
    // into `out` (interleaved stereo, added to what is there). At most kBlockFrames a pass.
    void BeginBlock(int frames);
    float* Bus(int group) { return groups_[static_cast<std::size_t>(group)].bus.data(); }
    void EndBlock(float* out, int frames);

    static float DbToGain(float db);

private:
    enum class Unit { Decibel, Hertz };
    struct Parameter {
        std::string name;
        Unit unit;
        float value;  // as the snapshots set it
        float from = 0, to = 0, elapsed = 0, duration = 0;
        bool moving = false;
        bool overridden = false;
        float overrideValue = 0;
        float current() const { return overridden ? overrideValue : value; }
    };
    struct Group {
        std::string name;
        int parent;
        int volume;  // parameter indices
        int cutoff;
        std::vector<float> bus;
        float lowLeft = 0, lowRight = 0;  // low-pass state
    };

    int FindParameter(std::string_view name) const;
    int AddParameter(std::string name, Unit unit, float value);
    float Clamped(const Parameter& p, float value) const;

    Engine& engine_;
    std::vector<Parameter> parameters_;
    std::vector<Group> groups_;
    std::vector<MixerSnapshot> snapshots_;
};

}  // namespace host
