#pragma once
#include "host/audio/AudioMixer.hpp"
#include "host/core/Component.hpp"

#include <string>
#include <vector>

namespace host {

// Scene data for the engine's AudioMixer: extra groups (beyond Master, Music and Effects),
// the snapshots, and the snapshot to start in. Applied once, when the object is created;
// a group that already exists with the same parent (a scene loaded again) is kept.
class AudioMixerSetup : public Component {
public:
    std::vector<MixerGroup> Groups;
    std::vector<MixerSnapshot> Snapshots;
    std::string StartSnapshot;

    void Bind(Fields& f) override;
    void Awake() override;
};

}  // namespace host
